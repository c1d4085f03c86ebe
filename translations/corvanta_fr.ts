<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>AboutForm</name>
    <message>
        <source>Corvanta website</source>
        <translation>Site web de Corvanta</translation>
    </message>
    <message>
        <source>Send an e-mail</source>
        <translation>Envoyer un e-mail</translation>
    </message>
    <message>
        <source>Close this screen</source>
        <translation>Fermer cet écran</translation>
    </message>
    <message>
        <source>Corvanta</source>
        <translation>Corvanta</translation>
    </message>
</context>
<context>
    <name>BodyCodec</name>
    <message>
        <source>%1 at byte %2</source>
        <translation>%1 à l&apos;octet %2</translation>
    </message>
    <message>
        <source>a length of %1 bytes runs past the end</source>
        <translation>une longueur de %1 octets dépasse la fin</translation>
    </message>
    <message>
        <source>a text is not valid UTF-8</source>
        <translation>un texte n&apos;est pas de l&apos;UTF-8 valide</translation>
    </message>
    <message>
        <source>a count of %1 %2 cannot fit in the body</source>
        <translation>un nombre de %1 %2 ne tient pas dans le contenu</translation>
    </message>
    <message>
        <source>the body ends early</source>
        <translation>le contenu se termine trop tôt</translation>
    </message>
    <message>
        <source>a text style has an unknown flag</source>
        <translation>un style de texte a un indicateur inconnu</translation>
    </message>
    <message>
        <source>text style %1 is not in the style table</source>
        <translation>le style de texte %1 n&apos;est pas dans la table des styles</translation>
    </message>
    <message>
        <source>a separator line has no width</source>
        <translation>une ligne de séparation n&apos;a pas de largeur</translation>
    </message>
    <message>
        <source>unknown item kind %1</source>
        <translation>type d&apos;élément inconnu %1</translation>
    </message>
    <message>
        <source>paragraph style %1 does not exist</source>
        <translation>le style de paragraphe %1 n&apos;existe pas</translation>
    </message>
    <message>
        <source>format version %1 is not known to this program</source>
        <translation>la version de format %1 est inconnue de ce programme</translation>
    </message>
    <message>
        <source>the text style table is empty</source>
        <translation>la table des styles de texte est vide</translation>
    </message>
    <message>
        <source>%1 stray bytes follow the body</source>
        <translation>%1 octets superflus suivent le contenu</translation>
    </message>
    <message>
        <source>a link&apos;s address is not a web address</source>
        <translation>l&apos;adresse d&apos;un lien n&apos;est pas une adresse web</translation>
    </message>
    <message>
        <source>a link to a note names no note</source>
        <translation>un lien vers une note ne nomme aucune note</translation>
    </message>
    <message>
        <source>list kind %1 does not exist</source>
        <translation>le type de liste %1 n&apos;existe pas</translation>
    </message>
    <message>
        <source>a list has level 0</source>
        <translation>une liste a le niveau 0</translation>
    </message>
    <message>
        <source>heading level %1 does not exist</source>
        <translation>le niveau de titre %1 n&apos;existe pas</translation>
    </message>
    <message>
        <source>list %1 is not in the list table</source>
        <translation>la liste %1 n&apos;est pas dans la table des listes</translation>
    </message>
    <message>
        <source>a check box is neither ticked nor clear</source>
        <translation>une case à cocher n&apos;est ni cochée ni vide</translation>
    </message>
    <message>
        <source>the count of blocks cannot fit in the body</source>
        <translation>le nombre de blocs ne tient pas dans le contenu</translation>
    </message>
    <message>
        <source>a block of an unknown kind</source>
        <translation>un bloc d&apos;un type inconnu</translation>
    </message>
    <message>
        <source>a code block&apos;s language name is too long</source>
        <translation>le nom de langage d&apos;un bloc de code est trop long</translation>
    </message>
    <message>
        <source>a table has no rows or no columns</source>
        <translation>un tableau n&apos;a pas de lignes ou pas de colonnes</translation>
    </message>
    <message>
        <source>the tables have more than %1 cells</source>
        <translation>les tableaux ont plus de %1 cellules</translation>
    </message>
    <message>
        <source>the count of merged cells cannot fit in the body</source>
        <translation>le nombre de cellules fusionnées ne tient pas dans le contenu</translation>
    </message>
    <message>
        <source>a merged cell starts outside its table</source>
        <translation>une cellule fusionnée commence hors de son tableau</translation>
    </message>
    <message>
        <source>merged cells overlap</source>
        <translation>des cellules fusionnées se chevauchent</translation>
    </message>
    <message>
        <source>a paragraph names a block that is not in the block table</source>
        <translation>un paragraphe nomme un bloc qui n&apos;est pas dans la table des blocs</translation>
    </message>
    <message>
        <source>a paragraph outside a table names a cell</source>
        <translation>un paragraphe hors d&apos;un tableau nomme une cellule</translation>
    </message>
    <message>
        <source>a paragraph names a cell past the end of its table</source>
        <translation>un paragraphe nomme une cellule au-delà de la fin de son tableau</translation>
    </message>
    <message>
        <source>a table&apos;s cells are not in order</source>
        <translation>les cellules d&apos;un tableau ne sont pas dans l&apos;ordre</translation>
    </message>
    <message>
        <source>a block&apos;s paragraphs do not stand together in order</source>
        <translation>les paragraphes d&apos;un bloc ne se suivent pas dans l&apos;ordre</translation>
    </message>
    <message>
        <source>an attached file&apos;s name is too long</source>
        <translation>le nom d&apos;un fichier joint est trop long</translation>
    </message>
    <message>
        <source>the tables have more cells than the body&apos;s paragraphs can carry</source>
        <translation>les tableaux ont plus de cellules que les paragraphes du contenu ne peuvent en porter</translation>
    </message>
</context>
<context>
    <name>CommandTable</name>
    <message>
        <source>New Corvanta File</source>
        <translation>Nouveau fichier Corvanta</translation>
    </message>
    <message>
        <source>Open a Corvanta file</source>
        <translation>Ouvrir un fichier Corvanta</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>Enregistrer sous...</translation>
    </message>
    <message>
        <source>Make a backup text version</source>
        <translation>Faire une version texte de sauvegarde</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>Export selected note to a file</source>
        <translation>Exporter la note choisie dans un fichier</translation>
    </message>
    <message>
        <source>Printer setup</source>
        <translation>Configuration de l&apos;imprimante</translation>
    </message>
    <message>
        <source>Print note</source>
        <translation>Imprimer la note</translation>
    </message>
    <message>
        <source>Exit Corvanta</source>
        <translation>Quitter Corvanta</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Rétablir</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Couper</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Coller</translation>
    </message>
    <message>
        <source>Select all text</source>
        <translation>Sélectionner tout le texte</translation>
    </message>
    <message>
        <source>Delete selected</source>
        <translation>Supprimer la sélection</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Add a new notebook</source>
        <translation>Ajouter un nouveau carnet</translation>
    </message>
    <message>
        <source>Add a new sub notebook</source>
        <translation>Ajouter un nouveau sous-carnet</translation>
    </message>
    <message>
        <source>Rename selected notebook</source>
        <translation>Renommer le carnet choisi</translation>
    </message>
    <message>
        <source>Delete selected notebook</source>
        <translation>Supprimer le carnet choisi</translation>
    </message>
    <message>
        <source>Add a new note page</source>
        <translation>Ajouter une nouvelle page de notes</translation>
    </message>
    <message>
        <source>Add a new sub note page</source>
        <translation>Ajouter une nouvelle sous-page de notes</translation>
    </message>
    <message>
        <source>Rename selected note page</source>
        <translation>Renommer la page de notes choisie</translation>
    </message>
    <message>
        <source>Delete selected note page</source>
        <translation>Supprimer la page de notes choisie</translation>
    </message>
    <message>
        <source>Change font</source>
        <translation>Changer la police</translation>
    </message>
    <message>
        <source>Font colour</source>
        <translation>Couleur de la police</translation>
    </message>
    <message>
        <source>Notes background colour</source>
        <translation>Couleur de fond des notes</translation>
    </message>
    <message>
        <source>Insert today&apos;s date</source>
        <translation>Insérer la date du jour</translation>
    </message>
    <message>
        <source>Insert current time</source>
        <translation>Insérer l&apos;heure actuelle</translation>
    </message>
    <message>
        <source>Insert date and time</source>
        <translation>Insérer la date et l&apos;heure</translation>
    </message>
    <message>
        <source>Thin line</source>
        <translation>Ligne fine</translation>
    </message>
    <message>
        <source>Medium line</source>
        <translation>Ligne moyenne</translation>
    </message>
    <message>
        <source>Thick line</source>
        <translation>Ligne épaisse</translation>
    </message>
    <message>
        <source>Insert an image</source>
        <translation>Insérer une image</translation>
    </message>
    <message>
        <source>Insert a text file</source>
        <translation>Insérer un fichier texte</translation>
    </message>
    <message>
        <source>Add a text file to Corvanta</source>
        <translation>Ajouter un fichier texte à Corvanta</translation>
    </message>
    <message>
        <source>Horizontal view</source>
        <translation>Vue horizontale</translation>
    </message>
    <message>
        <source>Vertical view</source>
        <translation>Vue verticale</translation>
    </message>
    <message>
        <source>Getting started with Corvanta</source>
        <translation>Premiers pas avec Corvanta</translation>
    </message>
    <message>
        <source>Help on Corvanta</source>
        <translation>Aide sur Corvanta</translation>
    </message>
    <message>
        <source>Customer Support</source>
        <translation>Assistance clientèle</translation>
    </message>
    <message>
        <source>About Corvanta</source>
        <translation>À propos de Corvanta</translation>
    </message>
    <message>
        <source>New Corvanta file</source>
        <translation>Nouveau fichier Corvanta</translation>
    </message>
    <message>
        <source>Save Corvanta file</source>
        <translation>Enregistrer le fichier Corvanta</translation>
    </message>
    <message>
        <source>New folder</source>
        <translation>Nouveau dossier</translation>
    </message>
    <message>
        <source>New sub folder</source>
        <translation>Nouveau sous-dossier</translation>
    </message>
    <message>
        <source>New Note</source>
        <translation>Nouvelle note</translation>
    </message>
    <message>
        <source>Insert time</source>
        <translation>Insérer l&apos;heure</translation>
    </message>
    <message>
        <source>Insert date</source>
        <translation>Insérer la date</translation>
    </message>
    <message>
        <source>Insert time and date</source>
        <translation>Insérer l&apos;heure et la date</translation>
    </message>
    <message>
        <source>Insert break line</source>
        <translation>Insérer une ligne de séparation</translation>
    </message>
    <message>
        <source>Print this note</source>
        <translation>Imprimer cette note</translation>
    </message>
    <message>
        <source>Switch to vertical window size</source>
        <translation>Passer à la fenêtre verticale</translation>
    </message>
    <message>
        <source>Switch to horizontal view</source>
        <translation>Passer à la vue horizontale</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Police</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Gras</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Italique</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>Souligné</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Gauche</translation>
    </message>
    <message>
        <source>Centred</source>
        <translation>Centré</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Droite</translation>
    </message>
    <message>
        <source>Full justify</source>
        <translation>Justifié</translation>
    </message>
    <message>
        <source>Left justify</source>
        <translation>Aligné à gauche</translation>
    </message>
    <message>
        <source>Right justify</source>
        <translation>Aligné à droite</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Tout sélectionner</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>É&amp;dition</translation>
    </message>
    <message>
        <source>F&amp;ormat</source>
        <translation>F&amp;ormat</translation>
    </message>
    <message>
        <source>Insert a separator line</source>
        <translation>Insérer une ligne de séparation</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Affichage</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>Other %1 products</source>
        <translation>Autres produits de %1</translation>
    </message>
    <message>
        <source>Visit %1 on the web</source>
        <translation>Visiter %1 sur le web</translation>
    </message>
    <message>
        <source>Send %1 an email</source>
        <translation>Envoyer un e-mail à %1</translation>
    </message>
    <message>
        <source>Bulleted list</source>
        <translation>Liste à puces</translation>
    </message>
    <message>
        <source>Check list</source>
        <translation>Liste de tâches</translation>
    </message>
    <message>
        <source>Strike-through</source>
        <translation>Barré</translation>
    </message>
    <message>
        <source>Inline code</source>
        <translation>Code en ligne</translation>
    </message>
    <message>
        <source>Numbered list</source>
        <translation>Liste numérotée</translation>
    </message>
    <message>
        <source>Next hit</source>
        <translation>Résultat suivant</translation>
    </message>
    <message>
        <source>Previous hit</source>
        <translation>Résultat précédent</translation>
    </message>
    <message>
        <source>Undo replace &amp;all</source>
        <translation>Annuler &amp;tout remplacer</translation>
    </message>
    <message>
        <source>Find all</source>
        <translation>Tout trouver</translation>
    </message>
    <message>
        <source>Code block</source>
        <translation>Bloc de code</translation>
    </message>
    <message>
        <source>Insert table</source>
        <translation>Insérer un tableau</translation>
    </message>
    <message>
        <source>Find &amp;next</source>
        <translation>Rechercher le suiva&amp;nt</translation>
    </message>
    <message>
        <source>E&amp;xport all...</source>
        <translation>Tout e&amp;xporter...</translation>
    </message>
    <message>
        <source>&amp;Import...</source>
        <translation>&amp;Importer...</translation>
    </message>
    <message>
        <source>&amp;Bulleted list</source>
        <translation>&amp;Liste à puces</translation>
    </message>
    <message>
        <source>&amp;Numbered list (1. 2.)</source>
        <translation>Liste &amp;numérotée (1. 2.)</translation>
    </message>
    <message>
        <source>&amp;Lettered list (a. b.)</source>
        <translation>&amp;Liste à lettres (a. b.)</translation>
    </message>
    <message>
        <source>&amp;Roman numbered list (i. ii.)</source>
        <translation>Liste en chiff&amp;res romains (i. ii.)</translation>
    </message>
    <message>
        <source>&amp;Check list</source>
        <translation>Liste de tâ&amp;ches</translation>
    </message>
    <message>
        <source>&amp;Tick or untick item</source>
        <translation>Cocher ou décocher l&apos;élémen&amp;t</translation>
    </message>
    <message>
        <source>Heading &amp;1</source>
        <translation>Titre &amp;1</translation>
    </message>
    <message>
        <source>Heading &amp;2</source>
        <translation>Titre &amp;2</translation>
    </message>
    <message>
        <source>Heading &amp;3</source>
        <translation>Titre &amp;3</translation>
    </message>
    <message>
        <source>&amp;Normal text</source>
        <translation>Texte &amp;normal</translation>
    </message>
    <message>
        <source>&amp;Strike-through</source>
        <translation>&amp;Barré</translation>
    </message>
    <message>
        <source>Inline &amp;code</source>
        <translation>&amp;Code en ligne</translation>
    </message>
    <message>
        <source>Link to a &amp;web address...</source>
        <translation>Lien vers une adresse &amp;web...</translation>
    </message>
    <message>
        <source>Link to a &amp;note...</source>
        <translation>Lie&amp;n vers une note...</translation>
    </message>
    <message>
        <source>&amp;Indent list item</source>
        <translation>Augmenter le retra&amp;it de l&apos;élément</translation>
    </message>
    <message>
        <source>&amp;Outdent list item</source>
        <translation>&amp;Diminuer le retrait de l&apos;élément</translation>
    </message>
    <message>
        <source>Code &amp;block</source>
        <translation>&amp;Bloc de code</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Retour</translation>
    </message>
    <message>
        <source>Zoom &amp;in</source>
        <translation>Zoom &amp;avant</translation>
    </message>
    <message>
        <source>Zoom &amp;out</source>
        <translation>Zoom a&amp;rrière</translation>
    </message>
    <message>
        <source>&amp;Normal size</source>
        <translation>Taille &amp;normale</translation>
    </message>
    <message>
        <source>Follow the &amp;system</source>
        <translation>&amp;Suivre le système</translation>
    </message>
    <message>
        <source>&amp;Light</source>
        <translation>C&amp;lair</translation>
    </message>
    <message>
        <source>&amp;Dark</source>
        <translation>&amp;Sombre</translation>
    </message>
    <message>
        <source>The &amp;system&apos;s language</source>
        <translation>La langue du &amp;système</translation>
    </message>
    <message>
        <source>&amp;English</source>
        <translation>&amp;English</translation>
    </message>
    <message>
        <source>&amp;Deutsch</source>
        <translation>&amp;Deutsch</translation>
    </message>
    <message>
        <source>&amp;Français</source>
        <translation>&amp;Français</translation>
    </message>
    <message>
        <source>&amp;Edit link...</source>
        <translation>Modifi&amp;er le lien...</translation>
    </message>
    <message>
        <source>&amp;Remove link</source>
        <translation>Supp&amp;rimer le lien</translation>
    </message>
    <message>
        <source>Copy link &amp;address</source>
        <translation>Copier l&apos;&amp;adresse du lien</translation>
    </message>
    <message>
        <source>&amp;Picture size...</source>
        <translation>&amp;Taille de l&apos;image...</translation>
    </message>
    <message>
        <source>Find &amp;all...</source>
        <translation>&amp;Tout trouver...</translation>
    </message>
    <message>
        <source>&amp;Protect with a password...</source>
        <translation>&amp;Protéger par un mot de passe...</translation>
    </message>
    <message>
        <source>&amp;Lock</source>
        <translation>Verroui&amp;ller</translation>
    </message>
    <message>
        <source>Attach &amp;file...</source>
        <translation>Joindre un &amp;fichier...</translation>
    </message>
    <message>
        <source>&amp;Open attachment</source>
        <translation>&amp;Ouvrir la pièce jointe</translation>
    </message>
    <message>
        <source>Sa&amp;ve attachment as...</source>
        <translation>&amp;Enregistrer la pièce jointe sous...</translation>
    </message>
    <message>
        <source>Re&amp;name attachment...</source>
        <translation>Re&amp;nommer la pièce jointe...</translation>
    </message>
    <message>
        <source>&amp;Insert table...</source>
        <translation>&amp;Insérer un tableau...</translation>
    </message>
    <message>
        <source>Insert row &amp;above</source>
        <translation>Insérer une ligne &amp;au-dessus</translation>
    </message>
    <message>
        <source>Insert row &amp;below</source>
        <translation>&amp;Insérer une ligne en dessous</translation>
    </message>
    <message>
        <source>Insert column &amp;left</source>
        <translation>Insérer une co&amp;lonne à gauche</translation>
    </message>
    <message>
        <source>Insert column &amp;right</source>
        <translation>Insé&amp;rer une colonne à droite</translation>
    </message>
    <message>
        <source>&amp;Delete row</source>
        <translation>Supprimer la li&amp;gne</translation>
    </message>
    <message>
        <source>Delete col&amp;umn</source>
        <translation>Supprimer la colo&amp;nne</translation>
    </message>
    <message>
        <source>&amp;Merge cells</source>
        <translation>&amp;Fusionner les cellules</translation>
    </message>
    <message>
        <source>&amp;Split cell</source>
        <translation>&amp;Scinder la cellule</translation>
    </message>
    <message>
        <source>Column &amp;widths...</source>
        <translation>&amp;Largeurs des colonnes...</translation>
    </message>
    <message>
        <source>&amp;Header row</source>
        <translation>&amp;Ligne d&apos;en-tête</translation>
    </message>
    <message>
        <source>Move &amp;up</source>
        <translation>&amp;Monter</translation>
    </message>
    <message>
        <source>Move &amp;down</source>
        <translation>&amp;Descendre</translation>
    </message>
    <message>
        <source>New &amp;window</source>
        <translation>&amp;Nouvelle fenêtre</translation>
    </message>
    <message>
        <source>Restore an earlier &amp;version...</source>
        <translation>Restaurer une &amp;version antérieure...</translation>
    </message>
    <message>
        <source>&amp;Lists</source>
        <translation>&amp;Listes</translation>
    </message>
    <message>
        <source>Paragraph &amp;kind</source>
        <translation>&amp;Type de paragraphe</translation>
    </message>
    <message>
        <source>&amp;Table</source>
        <translation>&amp;Tableau</translation>
    </message>
    <message>
        <source>&amp;Theme</source>
        <translation>&amp;Thème</translation>
    </message>
    <message>
        <source>L&amp;anguage</source>
        <translation>L&amp;angue</translation>
    </message>
    <message>
        <source>&amp;Recent files</source>
        <translation>Fichie&amp;rs récents</translation>
    </message>
</context>
<context>
    <name>DialogPrompts</name>
    <message>
        <source>Font</source>
        <translation>Police</translation>
    </message>
    <message>
        <source>Colour</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>Rename attachment</source>
        <translation>Renommer la pièce jointe</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nom :</translation>
    </message>
</context>
<context>
    <name>Document</name>
    <message>
        <source>%1 was changed by another program since it was opened or last saved.</source>
        <translation>%1 a été modifié par un autre programme depuis son ouverture ou son dernier enregistrement.</translation>
    </message>
    <message>
        <source>Note %1</source>
        <translation>Note %1</translation>
    </message>
    <message>
        <source>Notebook %1</source>
        <translation>Carnet %1</translation>
    </message>
</context>
<context>
    <name>EarlierVersions</name>
    <message>
        <source>No earlier version of %1 could be kept: %2</source>
        <translation>Aucune version antérieure de %1 n&apos;a pu être gardée : %2</translation>
    </message>
    <message>
        <source>the folder %1 could not be made.</source>
        <translation>le dossier %1 n&apos;a pas pu être créé.</translation>
    </message>
</context>
<context>
    <name>ExportAll</name>
    <message>
        <source>Web site: a folder with index.html</source>
        <translation>Site web : un dossier avec index.html</translation>
    </message>
    <message>
        <source>Markdown: a folder of .md files</source>
        <translation>Markdown : un dossier de fichiers .md</translation>
    </message>
    <message>
        <source>PDF: one file</source>
        <translation>PDF : un seul fichier</translation>
    </message>
    <message>
        <source>%1 is already there.</source>
        <translation>%1 existe déjà.</translation>
    </message>
    <message>
        <source>Could not write %1: %2</source>
        <translation>Impossible d&apos;écrire %1 : %2</translation>
    </message>
    <message>
        <source>the folder cannot be made</source>
        <translation>le dossier ne peut pas être créé</translation>
    </message>
    <message>
        <source>it is already there</source>
        <translation>il existe déjà</translation>
    </message>
    <message>
        <source>it cannot be replaced</source>
        <translation>il ne peut pas être remplacé</translation>
    </message>
    <message>
        <source>the folder cannot be put in place</source>
        <translation>le dossier ne peut pas être mis en place</translation>
    </message>
    <message>
        <source>the PDF could not be made</source>
        <translation>le PDF n&apos;a pas pu être créé</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>Sommaire</translation>
    </message>
</context>
<context>
    <name>ExternalAddress</name>
    <message>
        <source>Corvanta could not start a mail program to write to this address. You can copy it and write from the mail program you use.</source>
        <translation>Corvanta n&apos;a pas pu lancer de programme de messagerie pour écrire à cette adresse. Vous pouvez la copier et écrire depuis votre messagerie.</translation>
    </message>
    <message>
        <source>Corvanta could not start a web browser to show this address. You can copy it and open it in the browser you use.</source>
        <translation>Corvanta n&apos;a pas pu lancer de navigateur web pour afficher cette adresse. Vous pouvez la copier et l&apos;ouvrir dans votre navigateur.</translation>
    </message>
    <message>
        <source>Copy address</source>
        <translation>Copier l&apos;adresse</translation>
    </message>
    <message>
        <source>Corvanta could not open &quot;%1&quot;: no program is set to open files of its kind. You can copy its path and open it with a program you choose.</source>
        <translation>Corvanta n&apos;a pas pu ouvrir « %1 » : aucun programme n&apos;est défini pour les fichiers de ce type. Vous pouvez copier son chemin et l&apos;ouvrir avec le programme de votre choix.</translation>
    </message>
</context>
<context>
    <name>FileBuffer</name>
    <message>
        <source>there is not enough memory to read it</source>
        <translation>il n&apos;y a pas assez de mémoire pour le lire</translation>
    </message>
</context>
<context>
    <name>FileCheck</name>
    <message>
        <source>%1 could not be opened: %2.</source>
        <translation>%1 n&apos;a pas pu être ouvert : %2.</translation>
    </message>
    <message>
        <source>its name holds characters that cannot be read (not valid in the system&apos;s encoding)</source>
        <translation>son nom contient des caractères illisibles (non valides dans l&apos;encodage du système)</translation>
    </message>
    <message>
        <source>it does not exist</source>
        <translation>il n&apos;existe pas</translation>
    </message>
    <message>
        <source>its symbolic links form a loop</source>
        <translation>ses liens symboliques forment une boucle</translation>
    </message>
    <message>
        <source>a part of its path is not a folder</source>
        <translation>une partie de son chemin n&apos;est pas un dossier</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>c&apos;est un dossier</translation>
    </message>
    <message>
        <source>it is a FIFO</source>
        <translation>c&apos;est un FIFO</translation>
    </message>
    <message>
        <source>it is a device</source>
        <translation>c&apos;est un périphérique</translation>
    </message>
    <message>
        <source>it is a socket</source>
        <translation>c&apos;est un socket</translation>
    </message>
    <message>
        <source>it is a special file</source>
        <translation>c&apos;est un fichier spécial</translation>
    </message>
    <message>
        <source>, not a regular file</source>
        <translation>, pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>it is a folder, not a regular file</source>
        <translation>c&apos;est un dossier, pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>ce n&apos;est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>%1 does not exist.</source>
        <translation>%1 n&apos;existe pas.</translation>
    </message>
    <message>
        <source>The name of %1 cannot be read: it is not valid text in the system&apos;s encoding.</source>
        <translation>Le nom de %1 ne peut pas être lu : ce n&apos;est pas un texte valide dans l&apos;encodage du système.</translation>
    </message>
</context>
<context>
    <name>FileStamp</name>
    <message>
        <source>the file is write-protected</source>
        <translation>le fichier est protégé en écriture</translation>
    </message>
</context>
<context>
    <name>FreedesktopShell</name>
    <message>
        <source>%1 could not be written.</source>
        <translation>%1 n&apos;a pas pu être écrit.</translation>
    </message>
    <message>
        <source>%1 could not be removed.</source>
        <translation>%1 n&apos;a pas pu être supprimé.</translation>
    </message>
</context>
<context>
    <name>HelpPages</name>
    <message>
        <source>Welcome to Corvanta</source>
        <translation>Bienvenue dans Corvanta</translation>
    </message>
    <message>
        <source>Getting started</source>
        <translation>Premiers pas</translation>
    </message>
    <message>
        <source>Using Corvanta</source>
        <translation>Utiliser Corvanta</translation>
    </message>
    <message>
        <source>Notebooks and note pages</source>
        <translation>Carnets et pages de notes</translation>
    </message>
    <message>
        <source>Writing and formatting notes</source>
        <translation>Écrire et mettre en forme des notes</translation>
    </message>
    <message>
        <source>Searching your notes</source>
        <translation>Rechercher dans vos notes</translation>
    </message>
    <message>
        <source>Exporting and printing a note</source>
        <translation>Exporter et imprimer une note</translation>
    </message>
    <message>
        <source>The notes file, its .bak copy and its text version</source>
        <translation>Le fichier de notes, sa copie .bak et sa version texte</translation>
    </message>
    <message>
        <source>Views, window and notification area</source>
        <translation>Vues, fenêtre et zone de notification</translation>
    </message>
    <message>
        <source>Starting Corvanta, and corvanta-cli</source>
        <translation>Lancer Corvanta, et corvanta-cli</translation>
    </message>
    <message>
        <source>Menus, toolbars and keys</source>
        <translation>Menus, barres d&apos;outils et touches</translation>
    </message>
    <message>
        <source>The File menu</source>
        <translation>Le menu Fichier</translation>
    </message>
    <message>
        <source>The Edit menu</source>
        <translation>Le menu Édition</translation>
    </message>
    <message>
        <source>The Format menu</source>
        <translation>Le menu Format</translation>
    </message>
    <message>
        <source>The View and Help menus</source>
        <translation>Les menus Affichage et Aide</translation>
    </message>
    <message>
        <source>Toolbars and popup menus</source>
        <translation>Barres d&apos;outils et menus contextuels</translation>
    </message>
    <message>
        <source>Keyboard keys</source>
        <translation>Touches du clavier</translation>
    </message>
    <message>
        <source>Questions Corvanta asks</source>
        <translation>Les questions que pose Corvanta</translation>
    </message>
    <message>
        <source>Deleting a notebook</source>
        <translation>Supprimer un carnet</translation>
    </message>
    <message>
        <source>Deleting a note page</source>
        <translation>Supprimer une page de notes</translation>
    </message>
    <message>
        <source>Saving changes before going on</source>
        <translation>Enregistrer les modifications avant de continuer</translation>
    </message>
    <message>
        <source>Opening a recovery copy</source>
        <translation>Ouvrir une copie de récupération</translation>
    </message>
    <message>
        <source>Opening a damaged notes file</source>
        <translation>Ouvrir un fichier de notes endommagé</translation>
    </message>
    <message>
        <source>About Corvanta, support and contact</source>
        <translation>À propos de Corvanta, assistance et contact</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>Sommaire</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Notes behind a password</source>
        <translation>Des notes derrière un mot de passe</translation>
    </message>
</context>
<context>
    <name>Insertions</name>
    <message>
        <source>%1 %2.

Nothing was inserted.</source>
        <translation>%1 %2.

Rien n&apos;a été inséré.</translation>
    </message>
    <message>
        <source>is too large to insert: %1</source>
        <translation>est trop grand pour être inséré : %1</translation>
    </message>
    <message>
        <source>could not be read: %1</source>
        <translation>n&apos;a pas pu être lu : %1</translation>
    </message>
    <message>
        <source>this note can still hold (one note holds at most %1 bytes)</source>
        <translation>que cette note peut encore contenir (une note contient au plus %1 octets)</translation>
    </message>
    <message>
        <source>is not a picture in a format this program reads</source>
        <translation>n&apos;est pas une image dans un format que ce programme lit</translation>
    </message>
    <message>
        <source>is a picture of %1 x %2 pixels, too large to insert into a note</source>
        <translation>est une image de %1 x %2 pixels, trop grande pour être insérée dans une note</translation>
    </message>
    <message>
        <source>could not be read as a picture: %1</source>
        <translation>n&apos;a pas pu être lu comme une image : %1</translation>
    </message>
    <message>
        <source>a text file inserted into a note may have</source>
        <translation>qu&apos;un fichier texte inséré dans une note peut avoir</translation>
    </message>
    <message>
        <source>is too large to insert: as text, %1</source>
        <translation>est trop grand pour être inséré : en texte, %1</translation>
    </message>
    <message>
        <source>Insert an image</source>
        <translation>Insérer une image</translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <translation>Fichiers texte (*.txt)</translation>
    </message>
    <message>
        <source>Insert a text file</source>
        <translation>Insérer un fichier texte</translation>
    </message>
    <message>
        <source>is a folder: only files can be attached</source>
        <translation>est un dossier : seuls des fichiers peuvent être joints</translation>
    </message>
    <message>
        <source>Attach a file</source>
        <translation>Joindre un fichier</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Tous les fichiers (*)</translation>
    </message>
</context>
<context>
    <name>LinkDialogs</name>
    <message>
        <source> pixels</source>
        <translation> pixels</translation>
    </message>
    <message>
        <source>Link to a web address</source>
        <translation>Lien vers une adresse web</translation>
    </message>
    <message>
        <source>Web address (https://..., mailto:..., www...):</source>
        <translation>Adresse web (https://..., mailto:..., www...) :</translation>
    </message>
</context>
<context>
    <name>NodeInfoPanel</name>
    <message>
        <source>Corvanta</source>
        <translation>Corvanta</translation>
    </message>
    <message>
        <source>Has been changed recently, so needs saving.</source>
        <translation>A été modifié récemment et doit donc être enregistré.</translation>
    </message>
    <message>
        <source>Corvanta filename:</source>
        <translation>Nom du fichier Corvanta :</translation>
    </message>
    <message>
        <source>Contains no NoteBooks,</source>
        <translation>Ne contient aucun carnet,</translation>
    </message>
    <message>
        <source>Contains 1 NoteBook,</source>
        <translation>Contient 1 carnet,</translation>
    </message>
    <message>
        <source>Contains %1 NoteBooks,</source>
        <translation>Contient %1 carnets,</translation>
    </message>
    <message>
        <source>and no Notes.</source>
        <translation>et aucune note.</translation>
    </message>
    <message>
        <source>and has only 1 Note.</source>
        <translation>et n&apos;a qu&apos;une note.</translation>
    </message>
    <message>
        <source>and has %1 Notes</source>
        <translation>et a %1 notes</translation>
    </message>
    <message>
        <source>NoteBook:</source>
        <translation>Carnet :</translation>
    </message>
    <message>
        <source>Contains no other NoteBooks,</source>
        <translation>Ne contient aucun autre carnet,</translation>
    </message>
    <message>
        <source>Contains another NoteBook,</source>
        <translation>Contient un autre carnet,</translation>
    </message>
    <message>
        <source>Contains %1 other NoteBooks,</source>
        <translation>Contient %1 autres carnets,</translation>
    </message>
    <message>
        <source>and only 1 Note.</source>
        <translation>et une seule note.</translation>
    </message>
    <message>
        <source>and %1 Notes</source>
        <translation>et %1 notes</translation>
    </message>
</context>
<context>
    <name>NoteExport</name>
    <message>
        <source>Could not write %1: %2</source>
        <translation>Impossible d&apos;écrire %1 : %2</translation>
    </message>
    <message>
        <source>RTF Files</source>
        <translation>Fichiers RTF</translation>
    </message>
    <message>
        <source>Unicode Text</source>
        <translation>Texte Unicode</translation>
    </message>
    <message>
        <source>Plain HTML</source>
        <translation>HTML simple</translation>
    </message>
    <message>
        <source>HTML with stylesheet</source>
        <translation>HTML avec feuille de style</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Texte</translation>
    </message>
</context>
<context>
    <name>NoteImport</name>
    <message>
        <source>The file %1 cannot be imported: %2.</source>
        <translation>Le fichier %1 ne peut pas être importé : %2.</translation>
    </message>
    <message>
        <source>it is not well-formed XML (line %1, column %2: %3)</source>
        <translation>ce n&apos;est pas du XML bien formé (ligne %1, colonne %2 : %3)</translation>
    </message>
    <message>
        <source>it holds no CherryTree document</source>
        <translation>il ne contient aucun document CherryTree</translation>
    </message>
    <message>
        <source>it is not a CherryTree document</source>
        <translation>ce n&apos;est pas un document CherryTree</translation>
    </message>
    <message>
        <source>its nodes nest more than %1 deep</source>
        <translation>ses nœuds sont imbriqués sur plus de %1 niveaux</translation>
    </message>
    <message>
        <source>Node icons were left out: tree entries here carry the program&apos;s own pictures.</source>
        <translation>Les icônes des nœuds ont été omises : les entrées de l&apos;arbre portent ici les images du programme.</translation>
    </message>
    <message>
        <source>Node tags were left out: nodes here have no tags.</source>
        <translation>Les étiquettes des nœuds ont été omises : les nœuds n&apos;ont pas d&apos;étiquettes ici.</translation>
    </message>
    <message>
        <source>Bold and coloured node names were left out: names in the tree have one look.</source>
        <translation>Les noms de nœuds en gras et en couleur ont été omis : les noms de l&apos;arbre ont tous le même aspect.</translation>
    </message>
    <message>
        <source>Anchors were left out: a link leads to a whole note.</source>
        <translation>Les ancres ont été omises : un lien mène à une note entière.</translation>
    </message>
    <message>
        <source>A picture in the node %1 was left out: it %2.</source>
        <translation>Une image du nœud %1 a été omise : elle %2.</translation>
    </message>
    <message>
        <source>The import was cancelled.</source>
        <translation>L&apos;import a été annulé.</translation>
    </message>
    <message>
        <source>Superscript and subscript were brought in as normal text.</source>
        <translation>L&apos;exposant et l&apos;indice ont été repris comme texte normal.</translation>
    </message>
    <message>
        <source>Links to files named by a relative path were left out.</source>
        <translation>Les liens vers des fichiers désignés par un chemin relatif ont été omis.</translation>
    </message>
    <message>
        <source>The link to %1 was left out: it leads nowhere this program can follow.</source>
        <translation>Le lien vers %1 a été omis : il ne mène nulle part où ce programme peut aller.</translation>
    </message>
    <message>
        <source>The node %1 of %2</source>
        <translation>Le nœud %1 de %2</translation>
    </message>
    <message>
        <source>Links to nodes that are not in the document were left out.</source>
        <translation>Les liens vers des nœuds absents du document ont été omis.</translation>
    </message>
    <message>
        <source>%1 cannot be imported: there is no such file or folder.</source>
        <translation>%1 ne peut pas être importé : ce fichier ou ce dossier n&apos;existe pas.</translation>
    </message>
    <message>
        <source>%1 cannot be imported: its folders nest more than %2 deep.</source>
        <translation>%1 ne peut pas être importé : ses dossiers sont imbriqués sur plus de %2 niveaux.</translation>
    </message>
    <message>
        <source>%1 was left out: it leads outside the folder.</source>
        <translation>%1 a été omis : il mène hors du dossier.</translation>
    </message>
    <message>
        <source>%1 was left out: it leads back into a folder already imported (a loop of symbolic links).</source>
        <translation>%1 a été omis : il ramène dans un dossier déjà importé (une boucle de liens symboliques).</translation>
    </message>
    <message>
        <source>The scripts in %1 were left out.</source>
        <translation>Les scripts de %1 ont été omis.</translation>
    </message>
    <message>
        <source>In %1, %2 was left out: it leads outside the folder being imported.</source>
        <translation>Dans %1, %2 a été omis : il mène hors du dossier importé.</translation>
    </message>
    <message>
        <source>In %1, the link to %2 was left out: there is no such note.</source>
        <translation>Dans %1, le lien vers %2 a été omis : cette note n&apos;existe pas.</translation>
    </message>
    <message>
        <source>In %1, the link to %2 was left out: it is not among the files imported.</source>
        <translation>Dans %1, le lien vers %2 a été omis : il ne fait pas partie des fichiers importés.</translation>
    </message>
    <message>
        <source>In %1, the picture %2 was left out: pictures are read only from files inside the folder being imported.</source>
        <translation>Dans %1, l&apos;image %2 a été omise : les images ne sont lues que dans des fichiers du dossier importé.</translation>
    </message>
    <message>
        <source>In %1, the picture %2 was left out: it is not a file inside the folder being imported.</source>
        <translation>Dans %1, l&apos;image %2 a été omise : ce n&apos;est pas un fichier du dossier importé.</translation>
    </message>
    <message>
        <source>%1 is too large for one note.</source>
        <translation>%1 est trop grand pour une seule note.</translation>
    </message>
    <message>
        <source>is not a picture in a format this program reads</source>
        <translation>n&apos;est pas une image dans un format que ce programme lit</translation>
    </message>
    <message>
        <source>could not be read as a picture</source>
        <translation>n&apos;a pas pu être lu comme une image</translation>
    </message>
    <message>
        <source>is a picture of %1 x %2 pixels, too large for a note</source>
        <translation>est une image de %1 x %2 pixels, trop grande pour une note</translation>
    </message>
    <message>
        <source>an import reads from one file</source>
        <translation>un import lit un seul fichier</translation>
    </message>
    <message>
        <source>The picture %1 was left out: it %2.</source>
        <translation>L&apos;image %1 a été omise : elle %2.</translation>
    </message>
    <message>
        <source>the SQLite driver of Qt (package libqt6sql6-sqlite) is not installed</source>
        <translation>le pilote SQLite de Qt (paquet libqt6sql6-sqlite) n&apos;est pas installé</translation>
    </message>
    <message>
        <source>it is not an SQLite database, as CherryTree&apos;s .ctb documents are</source>
        <translation>ce n&apos;est pas une base SQLite, comme le sont les documents .ctb de CherryTree</translation>
    </message>
    <message>
        <source>it cannot be read as CherryTree&apos;s SQLite document (%1)</source>
        <translation>il ne peut pas être lu comme document SQLite de CherryTree (%1)</translation>
    </message>
    <message>
        <source>it cannot be opened as an SQLite database (%1)</source>
        <translation>il ne peut pas être ouvert comme base SQLite (%1)</translation>
    </message>
    <message>
        <source>it is not a CherryTree document: it has no table of nodes</source>
        <translation>ce n&apos;est pas un document CherryTree : il n&apos;a pas de table des nœuds</translation>
    </message>
    <message>
        <source>it is not a CherryTree document: it has no table of children</source>
        <translation>ce n&apos;est pas un document CherryTree : il n&apos;a pas de table des enfants</translation>
    </message>
    <message>
        <source>a table of the node %1 is damaged</source>
        <translation>un tableau du nœud %1 est endommagé</translation>
    </message>
    <message>
        <source>Nodes whose parents do not lead to the top of the tree were left out: %1.</source>
        <translation>Les nœuds dont les parents ne mènent pas au sommet de l&apos;arbre ont été omis : %1.</translation>
    </message>
    <message>
        <source>Entries of the table of children that name no node were left out.</source>
        <translation>Les entrées de la table des enfants qui ne nomment aucun nœud ont été omises.</translation>
    </message>
    <message>
        <source>the text of the node %1 is not CherryTree&apos;s rich text</source>
        <translation>le texte du nœud %1 n&apos;est pas du texte enrichi CherryTree</translation>
    </message>
    <message>
        <source>Tables too large for a note were brought in as rows of text separated by tabs.</source>
        <translation>Les tableaux trop grands pour une note ont été repris comme lignes de texte séparées par des tabulations.</translation>
    </message>
    <message>
        <source>%1 was left out: it has no extension and is not text in UTF-8.</source>
        <translation>%1 a été omis : il n&apos;a pas d&apos;extension et n&apos;est pas du texte UTF-8.</translation>
    </message>
    <message>
        <source>A table too large for a note was brought in as rows of text separated by tabs.</source>
        <translation>Un tableau trop grand pour une note a été repris comme lignes de texte séparées par des tabulations.</translation>
    </message>
</context>
<context>
    <name>NoteOutput</name>
    <message>
        <source>Please choose a note page to %1 first: a notebook holds no text of its own.</source>
        <translation>Veuillez d&apos;abord choisir une page de notes à %1 : un carnet n&apos;a pas de texte propre.</translation>
    </message>
    <message>
        <source>The note &quot;%1&quot; cannot be read, so it cannot be %2ed: %3</source>
        <translation>La note « %1 » ne peut pas être lue, elle ne peut donc pas être %2 : %3</translation>
    </message>
    <message>
        <source>Save note as</source>
        <translation>Enregistrer la note sous</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exporter</translation>
    </message>
    <message>
        <source>Print note</source>
        <translation>Imprimer la note</translation>
    </message>
</context>
<context>
    <name>NotePrinter</name>
    <message>
        <source>The printer could not be started.</source>
        <translation>L&apos;imprimante n&apos;a pas pu être démarrée.</translation>
    </message>
    <message>
        <source>The printer could not start a new page.</source>
        <translation>L&apos;imprimante n&apos;a pas pu commencer une nouvelle page.</translation>
    </message>
    <message>
        <source>The printer did not take the pages.</source>
        <translation>L&apos;imprimante n&apos;a pas accepté les pages.</translation>
    </message>
    <message>
        <source>Corvanta Printing</source>
        <translation>Impression Corvanta</translation>
    </message>
</context>
<context>
    <name>NoteSearch</name>
    <message numerus="yes">
        <source>The text to find is longer than %n characters.</source>
        <translation>
            <numerusform>Le texte à chercher dépasse %n caractère.</numerusform>
            <numerusform>Le texte à chercher dépasse %n caractères.</numerusform>
        </translation>
    </message>
    <message>
        <source>The regular expression is not valid at %1: %2</source>
        <translation>L&apos;expression régulière n&apos;est pas valide en %1 : %2</translation>
    </message>
    <message numerus="yes">
        <source>%n hits</source>
        <translation>
            <numerusform>%n résultat</numerusform>
            <numerusform>%n résultats</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n notes</source>
        <translation>
            <numerusform>%n note</numerusform>
            <numerusform>%n notes</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>NotesFile</name>
    <message>
        <source>The file is damaged: %1 at byte %2, after %3 complete entries.</source>
        <translation>Le fichier est endommagé : %1 à l&apos;octet %2, après %3 entrées complètes.</translation>
    </message>
    <message>
        <source>Could not save %1: %2</source>
        <translation>Impossible d&apos;enregistrer %1 : %2</translation>
    </message>
    <message>
        <source>There is not enough memory to read the notes file.</source>
        <translation>Il n&apos;y a pas assez de mémoire pour lire le fichier de notes.</translation>
    </message>
    <message>
        <source>The file is too short to be a Corvanta notes file.</source>
        <translation>Le fichier est trop court pour être un fichier de notes Corvanta.</translation>
    </message>
    <message>
        <source>The file is not a Corvanta notes file.</source>
        <translation>Le fichier n&apos;est pas un fichier de notes Corvanta.</translation>
    </message>
    <message>
        <source>it ends inside the record of entry %1</source>
        <translation>il se termine dans l&apos;enregistrement de l&apos;entrée %1</translation>
    </message>
    <message>
        <source>it ends inside the body length of entry %1</source>
        <translation>il se termine dans la longueur du contenu de l&apos;entrée %1</translation>
    </message>
    <message>
        <source>entry %1 could not be read</source>
        <translation>l&apos;entrée %1 n&apos;a pas pu être lue</translation>
    </message>
    <message>
        <source>the body of entry %1 claims %2 bytes but only %3 are left</source>
        <translation>le contenu de l&apos;entrée %1 annonce %2 octets mais il n&apos;en reste que %3</translation>
    </message>
    <message>
        <source>the body of entry %1 could not be read</source>
        <translation>le contenu de l&apos;entrée %1 n&apos;a pas pu être lu</translation>
    </message>
    <message>
        <source>the note &quot;%1&quot; is %2 bytes, more than the %3 bytes (2 GiB less one byte) one note can hold in a notes file</source>
        <translation>la note « %1 » fait %2 octets, plus que les %3 octets (2 Gio moins un octet) qu&apos;une note peut contenir dans un fichier de notes</translation>
    </message>
</context>
<context>
    <name>NotesFileController</name>
    <message>
        <source>Corvanta (*.qvn)</source>
        <translation>Corvanta (*.qvn)</translation>
    </message>
</context>
<context>
    <name>PassProgress</name>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>PasswordDialogs</name>
    <message>
        <source>Strength: weak. A longer password is far harder to guess.</source>
        <translation>Force : faible. Un mot de passe plus long est bien plus difficile à deviner.</translation>
    </message>
    <message>
        <source>Strength: fair. A few more words would make it strong.</source>
        <translation>Force : moyenne. Quelques mots de plus le rendraient fort.</translation>
    </message>
    <message>
        <source>Strength: good.</source>
        <translation>Force : bonne.</translation>
    </message>
    <message>
        <source>Strength: strong.</source>
        <translation>Force : forte.</translation>
    </message>
</context>
<context>
    <name>ProtectedNotes</name>
    <message>
        <source>The file is protected with a password.</source>
        <translation>Le fichier est protégé par un mot de passe.</translation>
    </message>
</context>
<context>
    <name>Protection</name>
    <message>
        <source>There is not enough memory to open the protected file.</source>
        <translation>Il n&apos;y a pas assez de mémoire pour ouvrir le fichier protégé.</translation>
    </message>
    <message>
        <source>The protected file cannot be opened: its header %1, which this program never writes.</source>
        <translation>Le fichier protégé ne peut pas être ouvert : son en-tête %1, ce que ce programme n&apos;écrit jamais.</translation>
    </message>
    <message>
        <source>gives the salt %1 bytes instead of %2</source>
        <translation>donne au sel %1 octets au lieu de %2</translation>
    </message>
    <message>
        <source>gives the key check %1 bytes instead of %2</source>
        <translation>donne à la vérification de clé %1 octets au lieu de %2</translation>
    </message>
    <message>
        <source>gives the nonce %1 bytes instead of %2</source>
        <translation>donne au nonce %1 octets au lieu de %2</translation>
    </message>
    <message>
        <source>asks for %1 passes over %2 MiB to derive the key (at most %3 passes over %4 MiB are allowed)</source>
        <translation>demande %1 passes sur %2 Mio pour dériver la clé (au plus %3 passes sur %4 Mio sont permises)</translation>
    </message>
    <message>
        <source>gives chunks of %1 bytes</source>
        <translation>donne des morceaux de %1 octets</translation>
    </message>
    <message>
        <source>gives a negative length</source>
        <translation>donne une longueur négative</translation>
    </message>
    <message>
        <source>The file is not a protected notes file.</source>
        <translation>Le fichier n&apos;est pas un fichier de notes protégé.</translation>
    </message>
    <message>
        <source>The file is protected in a later format (version %1) than this program reads.</source>
        <translation>Le fichier est protégé dans un format plus récent (version %1) que celui que lit ce programme.</translation>
    </message>
    <message>
        <source>The protected file is cut short: it ends at byte %1, inside its header.</source>
        <translation>Le fichier protégé est tronqué : il se termine à l&apos;octet %1, dans son en-tête.</translation>
    </message>
    <message>
        <source>gives itself %1 bytes instead of %2</source>
        <translation>se donne %1 octets au lieu de %2</translation>
    </message>
    <message>
        <source>The protected file is cut short: it ends at byte %1.</source>
        <translation>Le fichier protégé est tronqué : il se termine à l&apos;octet %1.</translation>
    </message>
    <message>
        <source>The protected file is cut short: it ends at byte %1 of %2.</source>
        <translation>Le fichier protégé est tronqué : il se termine à l&apos;octet %1 sur %2.</translation>
    </message>
    <message>
        <source>The protected file is damaged at byte %1: it goes on past its end.</source>
        <translation>Le fichier protégé est endommagé à l&apos;octet %1 : il continue après sa fin.</translation>
    </message>
    <message>
        <source>The password is wrong.</source>
        <translation>Le mot de passe est incorrect.</translation>
    </message>
    <message>
        <source>The protected file is damaged in its header.</source>
        <translation>Le fichier protégé est endommagé dans son en-tête.</translation>
    </message>
    <message>
        <source>The protected file is damaged at byte %1.</source>
        <translation>Le fichier protégé est endommagé à l&apos;octet %1.</translation>
    </message>
    <message>
        <source>There is not enough memory to protect the file.</source>
        <translation>Il n&apos;y a pas assez de mémoire pour protéger le fichier.</translation>
    </message>
    <message>
        <source>The notes file came out longer than announced.</source>
        <translation>Le fichier de notes est plus long qu&apos;annoncé.</translation>
    </message>
    <message>
        <source>The notes file came out shorter than announced.</source>
        <translation>Le fichier de notes est plus court qu&apos;annoncé.</translation>
    </message>
</context>
<context>
    <name>RecoveryCopy</name>
    <message>
        <source>The folder %1 could not be made.</source>
        <translation>Le dossier %1 n&apos;a pas pu être créé.</translation>
    </message>
    <message>
        <source>No lock file can be made in the folder %1.</source>
        <translation>Aucun fichier de verrou ne peut être créé dans le dossier %1.</translation>
    </message>
    <message>
        <source>The folder %1 has no free name for another recovery copy.</source>
        <translation>Le dossier %1 n&apos;a plus de nom libre pour une autre copie de récupération.</translation>
    </message>
</context>
<context>
    <name>SafeFileWriter</name>
    <message>
        <source>%1 is a symbolic link to %2, which does not exist</source>
        <translation>%1 est un lien symbolique vers %2, qui n&apos;existe pas</translation>
    </message>
    <message>
        <source>%1 is a symbolic link to %2, which belongs to another user</source>
        <translation>%1 est un lien symbolique vers %2, qui appartient à un autre utilisateur</translation>
    </message>
    <message>
        <source>The folder %1 does not exist</source>
        <translation>Le dossier %1 n&apos;existe pas</translation>
    </message>
    <message>
        <source>%1 is a folder</source>
        <translation>%1 est un dossier</translation>
    </message>
    <message>
        <source>no unused temporary name in the folder</source>
        <translation>aucun nom temporaire inutilisé dans le dossier</translation>
    </message>
</context>
<context>
    <name>SplashForm</name>
    <message>
        <source>Corvanta</source>
        <translation>Corvanta</translation>
    </message>
    <message>
        <source>Your notes, kept in order</source>
        <translation>Vos notes, bien rangées</translation>
    </message>
    <message>
        <source>Version 1.0</source>
        <translation>Version 1.0</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>Usage: corvanta [FILE] [nosplash]

Opens the Corvanta notes file FILE in the window; FILE must come first.
Without one it opens the notes file of the last run when the setting asks
for it, else a new document.

Options:
  nosplash    anywhere on the command line: no start-up picture
  --help      print this text and stop
  --version   print the version and stop

corvanta-cli reads and exports notes files without a window
(corvanta-cli --help).
</source>
        <translation>Usage : corvanta [FICHIER] [nosplash]

Ouvre le fichier de notes Corvanta FICHIER dans la fenêtre ; FICHIER doit venir en premier.
Sans lui, le fichier de notes de la dernière session est ouvert si le paramètre
le demande, sinon un nouveau document.

Options :
  nosplash    n&apos;importe où sur la ligne de commande : pas d&apos;image de démarrage
  --help      afficher ce texte et s&apos;arrêter
  --version   afficher la version et s&apos;arrêter

corvanta-cli lit et exporte des fichiers de notes sans fenêtre
(corvanta-cli --help).
</translation>
    </message>
</context>
<context>
    <name>StatusPanels</name>
    <message>
        <source>No NoteBooks</source>
        <translation>Aucun carnet</translation>
    </message>
    <message>
        <source>1 NoteBook</source>
        <translation>1 carnet</translation>
    </message>
    <message>
        <source>%1 NoteBooks</source>
        <translation>%1 carnets</translation>
    </message>
    <message>
        <source>Zero Notes</source>
        <translation>Aucune note</translation>
    </message>
    <message>
        <source>1 Note</source>
        <translation>1 note</translation>
    </message>
    <message>
        <source>%1 Notes</source>
        <translation>%1 notes</translation>
    </message>
</context>
<context>
    <name>TDynaMess</name>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Confirmation</translation>
    </message>
</context>
<context>
    <name>TableDialogs</name>
    <message>
        <source>Insert table</source>
        <translation>Insérer un tableau</translation>
    </message>
    <message>
        <source>&amp;Rows:</source>
        <translation>&amp;Lignes :</translation>
    </message>
    <message>
        <source>&amp;Columns:</source>
        <translation>&amp;Colonnes :</translation>
    </message>
    <message>
        <source>Column widths</source>
        <translation>Largeurs des colonnes</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatique</translation>
    </message>
    <message>
        <source> pixels</source>
        <translation> pixels</translation>
    </message>
    <message>
        <source>Column %1:</source>
        <translation>Colonne %1 :</translation>
    </message>
</context>
<context>
    <name>TextBackup</name>
    <message>
        <source>The text version %1 could not be written: %2</source>
        <translation>La version texte %1 n&apos;a pas pu être écrite : %2</translation>
    </message>
    <message>
        <source>The text version was not written: the folder %1 does not exist.</source>
        <translation>La version texte n&apos;a pas été écrite : le dossier %1 n&apos;existe pas.</translation>
    </message>
    <message>
        <source>The text version %1 was not written: %2</source>
        <translation>La version texte %1 n&apos;a pas été écrite : %2</translation>
    </message>
    <message>
        <source>it would take the place of %1.</source>
        <translation>elle prendrait la place de %1.</translation>
    </message>
    <message>
        <source>a file of that name that is not a text version made by Corvanta is there, and it was left as it is.</source>
        <translation>un fichier de ce nom qui n&apos;est pas une version texte faite par Corvanta s&apos;y trouve, et il a été laissé tel quel.</translation>
    </message>
    <message>
        <source>a symbolic link of that name is there, and it was left as it is.</source>
        <translation>un lien symbolique de ce nom s&apos;y trouve, et il a été laissé tel quel.</translation>
    </message>
    <message>
        <source>something that is not a file is there by that name.</source>
        <translation>quelque chose qui n&apos;est pas un fichier porte ce nom.</translation>
    </message>
    <message>
        <source>it was not made</source>
        <translation>elle n&apos;a pas été faite</translation>
    </message>
</context>
<context>
    <name>TextImport</name>
    <message>
        <source>The file %1 cannot be read: %2.</source>
        <translation>Le fichier %1 ne peut pas être lu : %2.</translation>
    </message>
</context>
<context>
    <name>TextVersionWriter</name>
    <message>
        <source>There is not enough memory to write the text version.</source>
        <translation>Il n&apos;y a pas assez de mémoire pour écrire la version texte.</translation>
    </message>
</context>
<context>
    <name>TreeMerge</name>
    <message numerus="yes">
        <source>%n notes changed elsewhere</source>
        <translation>
            <numerusform>%n note modifiée ailleurs</numerusform>
            <numerusform>%n notes modifiées ailleurs</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1, %n kept as a copy</source>
        <translation>
            <numerusform>%1, %n gardée comme copie</numerusform>
            <numerusform>%1, %n gardées comme copies</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 (changed elsewhere, %2)</source>
        <translation>%1 (modifiée ailleurs, %2)</translation>
    </message>
</context>
<context>
    <name>UserFileRead</name>
    <message>
        <source>one note can hold</source>
        <translation>qu&apos;une note peut contenir</translation>
    </message>
    <message>
        <source>it is %1 bytes, more than the %2 bytes %3</source>
        <translation>il fait %1 octets, plus que les %2 octets %3</translation>
    </message>
    <message>
        <source>it is made up by the system as it is read, not a stored file</source>
        <translation>il est produit par le système à la lecture, ce n&apos;est pas un fichier enregistré</translation>
    </message>
    <message>
        <source>there is not enough memory to read its %1 bytes</source>
        <translation>il n&apos;y a pas assez de mémoire pour lire ses %1 octets</translation>
    </message>
</context>
<context>
    <name>WindowsShell</name>
    <message>
        <source>Corvanta Document</source>
        <translation>Document Corvanta</translation>
    </message>
    <message>
        <source>The .qvn file type could not be registered.</source>
        <translation>Le type de fichier .qvn n&apos;a pas pu être enregistré.</translation>
    </message>
    <message>
        <source>The start-up entry could not be written.</source>
        <translation>L&apos;entrée de démarrage n&apos;a pas pu être écrite.</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Ouvrir</translation>
    </message>
</context>
<context>
    <name>cli</name>
    <message>
        <source>%1: good: %2 notebooks, %3 note pages, %4 bytes</source>
        <translation>%1 : en bon état : %2 carnets, %3 pages de notes, %4 octets</translation>
    </message>
    <message>
        <source>INDEX must be a line number of the tree output, not &quot;%1&quot;</source>
        <translation>INDEX doit être un numéro de ligne de la sortie de tree, pas « %1 »</translation>
    </message>
    <message>
        <source>%1 has no node %2</source>
        <translation>%1 n&apos;a pas de nœud %2</translation>
    </message>
    <message>
        <source>node %1 (%2) is a notebook, not a note page</source>
        <translation>le nœud %1 (%2) est un carnet, pas une page de notes</translation>
    </message>
    <message>
        <source>the note &quot;%1&quot; cannot be read: %2</source>
        <translation>la note « %1 » ne peut pas être lue : %2</translation>
    </message>
    <message>
        <source>FORMAT must be rtf, txt, utf16, html or css-html, not &quot;%1&quot;</source>
        <translation>FORMAT doit être rtf, txt, utf16, html ou css-html, pas « %1 »</translation>
    </message>
    <message>
        <source>the text version would take the place of %1</source>
        <translation>la version texte prendrait la place de %1</translation>
    </message>
    <message>
        <source>There is not enough memory to finish the command.</source>
        <translation>Il n&apos;y a pas assez de mémoire pour terminer la commande.</translation>
    </message>
    <message>
        <source>the regular expression takes too long: it was stopped part way</source>
        <translation>l&apos;expression régulière prend trop de temps : elle a été arrêtée en cours de route</translation>
    </message>
    <message>
        <source>Password for %1: </source>
        <translation>Mot de passe de %1 : </translation>
    </message>
    <message>
        <source>the file is already protected with a password</source>
        <translation>le fichier est déjà protégé par un mot de passe</translation>
    </message>
    <message>
        <source>the file is not protected with a password</source>
        <translation>le fichier n&apos;est pas protégé par un mot de passe</translation>
    </message>
    <message>
        <source>no password came on standard input</source>
        <translation>aucun mot de passe n&apos;est arrivé sur l&apos;entrée standard</translation>
    </message>
    <message>
        <source>the password cannot be asked: there is no terminal (give it with --password-stdin)</source>
        <translation>le mot de passe ne peut pas être demandé : il n&apos;y a pas de terminal (donnez-le avec --password-stdin)</translation>
    </message>
    <message>
        <source>New password: </source>
        <translation>Nouveau mot de passe : </translation>
    </message>
    <message>
        <source>the password is empty</source>
        <translation>le mot de passe est vide</translation>
    </message>
    <message>
        <source>The new password again: </source>
        <translation>Le nouveau mot de passe encore une fois : </translation>
    </message>
    <message>
        <source>the two passwords differ</source>
        <translation>les deux mots de passe diffèrent</translation>
    </message>
    <message>
        <source>FORMAT must be site, markdown or pdf, not &quot;%1&quot;</source>
        <translation>FORMAT doit être site, markdown ou pdf, pas « %1 »</translation>
    </message>
    <message>
        <source>node %1 (%2) is a note page, not a notebook</source>
        <translation>le nœud %1 (%2) est une page de notes, pas un carnet</translation>
    </message>
    <message>
        <source>kept as a copy: %1</source>
        <translation>gardée comme copie : %1</translation>
    </message>
    <message>
        <source>(a body that cannot be read: %1)</source>
        <translation>(un contenu illisible : %1)</translation>
    </message>
    <message>
        <source>%1 replaced in %2</source>
        <translation>%1 remplacés dans %2</translation>
    </message>
    <message numerus="yes">
        <source>%n notes could not be read (left unchanged)</source>
        <translation>
            <numerusform>%n note n&apos;a pas pu être lue (laissée telle quelle)</numerusform>
            <numerusform>%n notes n&apos;ont pas pu être lues (laissées telles quelles)</numerusform>
        </translation>
    </message>
    <message>
        <source>Usage: corvanta-cli COMMAND FILE [ARGS]

Reads Corvanta notes files (.qvn) without starting the program.

Commands:
  tree FILE          one line per node, in the order the program shows them:
                     depth, kind, expanded byte, body length, name (tab-separated)
  check FILE         say whether FILE reads completely; print a summary
  resave FILE OUT    read FILE and write it to OUT with the program&apos;s own writer
  text FILE INDEX    print the plain text of the note page on line INDEX
                     (0-based) of the tree output
  search FILE TEXT [--match-case] [--whole-word] [--regex] [--count]
                     every place where the note pages hold TEXT: tree line,
                     node path, paragraph, offset (tab-separated, 0-based);
                     --regex: TEXT is a regular expression (Perl&apos;s kind),
                     matched in each paragraph; --count: only how many
  text-backup FILE OUT
                     write the plain-text version of the whole document to OUT
  export FILE INDEX FORMAT OUT
                     write that note page to OUT as FORMAT: rtf, txt (Windows-1252),
                     utf16 (UTF-16 with byte-order mark), html or css-html (HTML with
                     a style sheet); an HTML page&apos;s pictures go beside it as img-*.png
  replace FILE FIND REPLACEMENT [--regex] [--match-case] [--whole-word] OUT
                     write FILE to OUT with every place that holds FIND
                     replaced; with --regex, \1 to \9 in REPLACEMENT stand
                     for the groups&apos; text, \0 for the whole match, \\ for \.
                     Notes that cannot be read are left as they are. OUT may
                     be FILE, which is then replaced as a save does
  protect FILE OUT   write FILE to OUT behind a new password
  unprotect FILE OUT write the protected FILE to OUT as a plain notes file
  export-all FORMAT FILE [INDEX] OUT
                     write the whole document, or the notebook on line INDEX of the
                     tree output, as FORMAT: site (a folder with index.html),
                     markdown (a folder of .md files) or pdf (one file); OUT must
                     not exist yet (an empty folder may)
  merge BASE OURS THEIRS OUT
                     merge the changes from BASE to OURS and from BASE to THEIRS
                     into OUT (a git merge driver: merge %O %A %B %A); a note
                     both changed in the same place keeps OURS and gets THEIRS
                     beside it as &quot;NAME (changed elsewhere, DATE)&quot;
  diff A B           the nodes added, removed, renamed and moved from A to B and
                     the notes edited, with their changed paragraphs (also as
                     git&apos;s diff command, with its seven arguments)
  outline FILE       every node&apos;s path, each note followed by its text: what git
                     compares through textconv
  import FORMAT SOURCE OUT
                     write a new notes file OUT holding one notebook with the notes
                     of SOURCE: FORMAT ctd (a CherryTree XML document), markdown
                     (a folder of .md files, or one), html (a folder of HTML files,
                     or one), ctb (a CherryTree SQLite document) or text (a folder
                     of .txt files and of files without an extension that are
                     UTF-8 text, or one); what had no counterpart is listed on the
                     output
  --version          print the version and stop

A protected FILE is read by every command after its password is typed (without
echo); with --password-stdin the first line of standard input is the password.

Exit codes:
  0  success
  1  FILE is a damaged notes file (cut short, or a body past its end)
  2  FILE is missing, unreadable or not a notes file, or there is not
     enough memory to read it
  3  wrong arguments
  4  OUT could not be written
  5  search or replace found nothing
  6  FILE is protected and the password is wrong or was not given
  7  SOURCE could not be imported
merge exits with 1 when notes were kept as copies, and with 2 or more on failure.
</source>
        <translation>Usage : corvanta-cli COMMANDE FILE [ARGS]

Lit des fichiers de notes Corvanta (.qvn) sans lancer le programme.

Commandes :
  tree FILE          une ligne par nœud, dans l&apos;ordre où le programme les montre :
                     profondeur, type, octet d&apos;ouverture, longueur du contenu, nom (séparés par des tabulations)
  check FILE         dire si FILE se lit en entier ; afficher un résumé
  resave FILE OUT    lire FILE et l&apos;écrire dans OUT avec l&apos;écrivain propre au programme
  text FILE INDEX    afficher le texte brut de la page de notes à la ligne INDEX
                     (à partir de 0) de la sortie de tree
  search FILE TEXT [--match-case] [--whole-word] [--regex] [--count]
                     chaque endroit où les pages de notes contiennent TEXT : ligne de l&apos;arbre,
                     chemin du nœud, paragraphe, position (séparés par des tabulations, à partir de 0) ;
                     --regex : TEXT est une expression régulière (à la manière de Perl),
                     cherchée dans chaque paragraphe ; --count : seulement combien
  text-backup FILE OUT
                     écrire la version texte de tout le document dans OUT
  export FILE INDEX FORMAT OUT
                     écrire cette page de notes dans OUT au format FORMAT : rtf, txt (Windows-1252),
                     utf16 (UTF-16 avec indicateur d&apos;ordre des octets), html ou css-html (HTML avec
                     feuille de style) ; les images d&apos;une page HTML sont placées à côté en img-*.png
  replace FILE FIND REPLACEMENT [--regex] [--match-case] [--whole-word] OUT
                     écrire FILE dans OUT avec chaque endroit contenant FIND
                     remplacé ; avec --regex, \1 à \9 dans REPLACEMENT désignent
                     le texte des groupes, \0 tout le résultat, \\ un \.
                     Les notes illisibles sont laissées telles quelles. OUT peut
                     être FILE, qui est alors remplacé comme par un enregistrement
  protect FILE OUT   écrire FILE dans OUT derrière un nouveau mot de passe
  unprotect FILE OUT écrire le FILE protégé dans OUT comme simple fichier de notes
  export-all FORMAT FILE [INDEX] OUT
                     écrire tout le document, ou le carnet de la ligne INDEX de la
                     sortie de tree, au format FORMAT : site (un dossier avec index.html),
                     markdown (un dossier de fichiers .md) ou pdf (un seul fichier) ; OUT ne doit
                     pas encore exister (un dossier vide est permis)
  merge BASE OURS THEIRS OUT
                     fusionner les changements de BASE à OURS et de BASE à THEIRS
                     dans OUT (un pilote de fusion git : merge %O %A %B %A) ; une note
                     modifiée des deux côtés au même endroit garde OURS et reçoit THEIRS
                     à côté sous le nom « NAME (changed elsewhere, DATE) »
  diff A B           les nœuds ajoutés, supprimés, renommés et déplacés de A à B et
                     les notes modifiées, avec leurs paragraphes changés (aussi comme
                     commande diff de git, avec ses sept arguments)
  outline FILE       le chemin de chaque nœud, chaque note suivie de son texte : ce que git
                     compare par textconv
  import FORMAT SOURCE OUT
                     écrire un nouveau fichier de notes OUT contenant un carnet avec les notes
                     de SOURCE : FORMAT ctd (un document XML CherryTree), markdown
                     (un dossier de fichiers .md, ou un seul), html (un dossier de fichiers HTML,
                     ou un seul), ctb (un document SQLite CherryTree) ou text (un dossier
                     de fichiers .txt et de fichiers sans extension qui sont du texte
                     UTF-8, ou un seul) ; ce qui n&apos;avait pas d&apos;équivalent est listé dans la sortie
  --version          afficher la version et s&apos;arrêter

Un FILE protégé est lu par chaque commande après la saisie de son mot de passe (sans
écho) ; avec --password-stdin, la première ligne de l&apos;entrée standard est le mot de passe.

Codes de sortie :
  0  succès
  1  FILE est un fichier de notes endommagé (tronqué, ou un contenu au-delà de sa fin)
  2  FILE est absent, illisible ou n&apos;est pas un fichier de notes, ou il n&apos;y a pas
     assez de mémoire pour le lire
  3  arguments incorrects
  4  OUT n&apos;a pas pu être écrit
  5  search ou replace n&apos;a rien trouvé
  6  FILE est protégé et le mot de passe est incorrect ou n&apos;a pas été donné
  7  SOURCE n&apos;a pas pu être importé
merge sort avec 1 quand des notes ont été gardées comme copies, et avec 2 ou plus en cas d&apos;échec.
</translation>
    </message>
    <message>
        <source>%1 is already there: an import writes a new notes file</source>
        <translation>%1 existe déjà : un import écrit un nouveau fichier de notes</translation>
    </message>
</context>
<context>
    <name>corvanta::AutoSaver</name>
    <message>
        <source>There is not enough memory to save the notes automatically.</source>
        <translation>Il n&apos;y a pas assez de mémoire pour enregistrer les notes automatiquement.</translation>
    </message>
</context>
<context>
    <name>corvanta::ColorPickerButton</name>
    <message>
        <source>None</source>
        <translation>Aucun</translation>
    </message>
    <message>
        <source>More...</source>
        <translation>Plus...</translation>
    </message>
</context>
<context>
    <name>corvanta::FindAll</name>
    <message>
        <source>The pattern takes too long: the search stopped at the note where it was given up.</source>
        <translation>Le motif prend trop de temps : la recherche s&apos;est arrêtée à la note où elle a été abandonnée.</translation>
    </message>
    <message numerus="yes">
        <source> %n hits replaced in the note</source>
        <translation>
            <numerusform> %n résultat remplacé dans la note</numerusform>
            <numerusform> %n résultats remplacés dans la note</numerusform>
        </translation>
    </message>
    <message>
        <source> Nothing to replace</source>
        <translation> Rien à remplacer</translation>
    </message>
    <message>
        <source>%1 in %2</source>
        <comment>hits in notes</comment>
        <translation>%1 dans %2</translation>
    </message>
    <message>
        <source>Replace %1 in %2 with &quot;%3&quot;?</source>
        <translation>Remplacer %1 dans %2 par « %3 » ?</translation>
    </message>
    <message numerus="yes">
        <source>%n notes cannot be read and will not be changed.</source>
        <translation>
            <numerusform>%n note ne peut pas être lue et ne sera pas modifiée.</numerusform>
            <numerusform>%n notes ne peuvent pas être lues et ne seront pas modifiées.</numerusform>
        </translation>
    </message>
    <message>
        <source> %1 replaced in %2</source>
        <comment>hits in notes</comment>
        <translation> %1 remplacés dans %2</translation>
    </message>
    <message numerus="yes">
        <source>; %n notes could not be read (left unchanged)</source>
        <translation>
            <numerusform> ; %n note n&apos;a pas pu être lue (laissée telle quelle)</numerusform>
            <numerusform> ; %n notes n&apos;ont pas pu être lues (laissées telles quelles)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> Replace all undone in %n notes</source>
        <translation>
            <numerusform> Tout remplacer annulé dans %n note</numerusform>
            <numerusform> Tout remplacer annulé dans %n notes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>; left unchanged: %n notes edited since</source>
        <translation>
            <numerusform> ; laissées telles quelles : %n note modifiée depuis</numerusform>
            <numerusform> ; laissées telles quelles : %n notes modifiées depuis</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>corvanta::FindAllModel</name>
    <message>
        <source> - edited since the search</source>
        <translation> - modifiée depuis la recherche</translation>
    </message>
    <message>
        <source>Name: %1</source>
        <translation>Nom : %1</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <comment>a note&apos;s path and its hits</comment>
        <translation>%1 (%2)</translation>
    </message>
</context>
<context>
    <name>corvanta::FindAllPane</name>
    <message>
        <source>Find in all notes</source>
        <translation>Trouver dans toutes les notes</translation>
    </message>
    <message>
        <source>Match case</source>
        <translation>Respecter la casse</translation>
    </message>
    <message>
        <source>Whole word</source>
        <translation>Mot entier</translation>
    </message>
    <message>
        <source>Regular e&amp;xpression</source>
        <translation>E&amp;xpression régulière</translation>
    </message>
    <message>
        <source>Note text</source>
        <translation>Texte des notes</translation>
    </message>
    <message>
        <source>Names</source>
        <translation>Noms</translation>
    </message>
    <message>
        <source>The whole document</source>
        <translation>Tout le document</translation>
    </message>
    <message>
        <source>The focused notebook</source>
        <translation>Le carnet choisi</translation>
    </message>
    <message>
        <source>Replace with</source>
        <translation>Remplacer par</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Remplacer</translation>
    </message>
    <message>
        <source>Replace all in note</source>
        <translation>Tout remplacer dans la note</translation>
    </message>
    <message>
        <source>Replace a&amp;ll...</source>
        <translation>Tout rempla&amp;cer...</translation>
    </message>
    <message>
        <source>Replace &amp;with:</source>
        <translation>Remplacer &amp;par :</translation>
    </message>
</context>
<context>
    <name>corvanta::HelpWindow</name>
    <message>
        <source>Corvanta Help</source>
        <translation>Aide de Corvanta</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Retour</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>Sommaire</translation>
    </message>
    <message>
        <source> Search: </source>
        <translation> Rechercher : </translation>
    </message>
    <message>
        <source>words to find, then Enter</source>
        <translation>mots à trouver, puis Entrée</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>Corvanta Help - </source>
        <translation>Aide de Corvanta - </translation>
    </message>
    <message>
        <source>No page holds &quot;%1&quot;.</source>
        <translation>Aucune page ne contient « %1 ».</translation>
    </message>
</context>
<context>
    <name>corvanta::ImportDialog</name>
    <message>
        <source>Import notes</source>
        <translation>Importer des notes</translation>
    </message>
    <message>
        <source>CherryTree document (.ctd)</source>
        <translation>Document CherryTree (.ctd)</translation>
    </message>
    <message>
        <source>Markdown folder</source>
        <translation>Dossier Markdown</translation>
    </message>
    <message>
        <source>HTML file or folder</source>
        <translation>Fichier ou dossier HTML</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>&amp;Parcourir...</translation>
    </message>
    <message>
        <source>&amp;Import</source>
        <translation>&amp;Importer</translation>
    </message>
    <message>
        <source>&amp;Kind of notes:</source>
        <translation>&amp;Type de notes :</translation>
    </message>
    <message>
        <source>&amp;From:</source>
        <translation>&amp;Depuis :</translation>
    </message>
    <message>
        <source>Choose the folder to import</source>
        <translation>Choisir le dossier à importer</translation>
    </message>
    <message>
        <source>Choose the file to import</source>
        <translation>Choisir le fichier à importer</translation>
    </message>
    <message>
        <source>CherryTree documents (*.ctd)</source>
        <translation>Documents CherryTree (*.ctd)</translation>
    </message>
    <message>
        <source>Web pages (*.html *.htm)</source>
        <translation>Pages web (*.html *.htm)</translation>
    </message>
    <message>
        <source>CherryTree SQLite document (.ctb)</source>
        <translation>Document SQLite CherryTree (.ctb)</translation>
    </message>
    <message>
        <source>Folder of text files</source>
        <translation>Dossier de fichiers texte</translation>
    </message>
    <message>
        <source>CherryTree SQLite documents (*.ctb)</source>
        <translation>Documents SQLite CherryTree (*.ctb)</translation>
    </message>
</context>
<context>
    <name>corvanta::NodeInfoPanel</name>
    <message>
        <source>Notes file</source>
        <translation>Fichier de notes</translation>
    </message>
    <message>
        <source>Notebook</source>
        <translation>Carnet</translation>
    </message>
    <message>
        <source>Your notes, kept in order.</source>
        <translation>Vos notes, bien rangées.</translation>
    </message>
    <message>
        <source>Welcome</source>
        <translation>Bienvenue</translation>
    </message>
    <message>
        <source>name of the node</source>
        <translation>nom du nœud</translation>
    </message>
    <message>
        <source>Contains no other NoteBooks</source>
        <translation>Ne contient aucun autre carnet</translation>
    </message>
    <message>
        <source>and no Notes.</source>
        <translation>et aucune note.</translation>
    </message>
    <message>
        <source>Has been changed recently, so needs saving.</source>
        <translation>A été modifié récemment et doit donc être enregistré.</translation>
    </message>
    <message>
        <source>To add a new NoteBook, choose &quot;Add a new NoteBook&quot; from the Format main menu.

To add a new Note, choose &quot;Add a new Note page&quot; or press F10.</source>
        <translation>Pour ajouter un nouveau carnet, choisissez « Ajouter un nouveau carnet » dans le menu principal Format.

Pour ajouter une nouvelle note, choisissez « Ajouter une nouvelle page de notes » ou appuyez sur F10.</translation>
    </message>
    <message>
        <source>Corvanta version %1
Your notes, never lost.</source>
        <translation>Corvanta version %1
Vos notes, jamais perdues.</translation>
    </message>
</context>
<context>
    <name>corvanta::NoteFinder</name>
    <message>
        <source>Link to a note</source>
        <translation>Lien vers une note</translation>
    </message>
    <message>
        <source>Type part of the note&apos;s name:</source>
        <translation>Tapez une partie du nom de la note :</translation>
    </message>
</context>
<context>
    <name>corvanta::NotePane</name>
    <message>
        <source>There is not enough memory to show this note page. It is kept unchanged.</source>
        <translation>Il n&apos;y a pas assez de mémoire pour afficher cette page de notes. Elle reste inchangée.</translation>
    </message>
    <message>
        <source>This note page cannot be shown: its content is damaged or was made by a newer version of Corvanta (%1). It is kept unchanged.</source>
        <translation>Cette page de notes ne peut pas être affichée : son contenu est endommagé ou a été fait par une version plus récente de Corvanta (%1). Elle reste inchangée.</translation>
    </message>
    <message>
        <source>Linked from: %1</source>
        <translation>Liée depuis : %1</translation>
    </message>
</context>
<context>
    <name>corvanta::NotesFileController</name>
    <message>
        <source> No recovery copy could be written, Corvanta keeps trying: </source>
        <translation> Aucune copie de récupération n&apos;a pu être écrite, Corvanta continue d&apos;essayer : </translation>
    </message>
    <message>
        <source>Do you want to save changes to </source>
        <translation>Voulez-vous enregistrer les modifications de </translation>
    </message>
    <message>
        <source>Open a Corvanta file</source>
        <translation>Ouvrir un fichier Corvanta</translation>
    </message>
    <message>
        <source>The open document stays as it was.</source>
        <translation>Le document ouvert reste tel qu&apos;il était.</translation>
    </message>
    <message>
        <source>%1 is damaged and cannot be opened as it is.
%2

Do you want to open the part that could be read as a new untitled document?</source>
        <translation>%1 est endommagé et ne peut pas être ouvert tel quel.
%2

Voulez-vous ouvrir la partie lisible comme un nouveau document sans titre ?</translation>
    </message>
    <message>
        <source>%1 is not a Corvanta notes file. %2</source>
        <translation>%1 n&apos;est pas un fichier de notes Corvanta. %2</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>Enregistrer sous</translation>
    </message>
    <message>
        <source>

Yes replaces that version with your notes.
No saves your notes under another name.
Cancel saves nothing.</source>
        <translation>

Oui remplace cette version par vos notes.
Non enregistre vos notes sous un autre nom.
Annuler n&apos;enregistre rien.</translation>
    </message>
    <message>
        <source>.

Nothing was saved: the previous file is unchanged and your changes are still open. Make that note smaller (move pictures or text into other notes) and save again.</source>
        <translation>.

Rien n&apos;a été enregistré : le fichier précédent est inchangé et vos modifications sont toujours ouvertes. Réduisez cette note (déplacez des images ou du texte dans d&apos;autres notes) et enregistrez à nouveau.</translation>
    </message>
    <message>
        <source>

The previous file is unchanged and your changes are still open; save them somewhere else.</source>
        <translation>

Le fichier précédent est inchangé et vos modifications sont toujours ouvertes ; enregistrez-les ailleurs.</translation>
    </message>
    <message>
        <source>The notes were saved, but the previous version could not be kept as %1.</source>
        <translation>Les notes ont été enregistrées, mais la version précédente n&apos;a pas pu être gardée comme %1.</translation>
    </message>
    <message>
        <source> (copy %1 of the %2 left of this file, newest first)</source>
        <translation> (copie %1 sur les %2 restantes de ce fichier, la plus récente d&apos;abord)</translation>
    </message>
    <message>
        <source>

The notes file has been changed since the copy was made.</source>
        <translation>

Le fichier de notes a été modifié depuis que la copie a été faite.</translation>
    </message>
    <message>
        <source>Corvanta kept a recovery copy of %1 with changes that were not saved, made %2%3.%4

Yes opens the recovery copy; you then decide whether to save it over the file.
No opens the file as it was saved and keeps the copy for later; so do Cancel and closing this question.
&quot;Delete the recovery copy&quot; deletes it, once you have confirmed it.</source>
        <translation>Corvanta a gardé une copie de récupération de %1 avec des modifications non enregistrées, faite %2%3.%4

Oui ouvre la copie de récupération ; vous décidez ensuite de l&apos;enregistrer ou non à la place du fichier.
Non ouvre le fichier tel qu&apos;il a été enregistré et garde la copie pour plus tard ; de même Annuler et la fermeture de cette question.
« Supprimer la copie de récupération » la supprime, une fois que vous avez confirmé.</translation>
    </message>
    <message>
        <source>Delete the recovery copy</source>
        <translation>Supprimer la copie de récupération</translation>
    </message>
    <message>
        <source>Do you want to delete the recovery copy of %1 made %2?

The changes in it that were never saved will be lost for good.</source>
        <translation>Voulez-vous supprimer la copie de récupération de %1 faite %2 ?

Les modifications qu&apos;elle contient et qui n&apos;ont jamais été enregistrées seront perdues pour de bon.</translation>
    </message>
    <message>
        <source>The recovery copy could not be read: %1 It is kept.</source>
        <translation>La copie de récupération n&apos;a pas pu être lue : %1 Elle est conservée.</translation>
    </message>
    <message>
        <source>The text version is written beside the notes file. Save the notes first.</source>
        <translation>La version texte est écrite à côté du fichier de notes. Enregistrez d&apos;abord les notes.</translation>
    </message>
    <message>
        <source>Writing the text version of your notes...</source>
        <translation>Écriture de la version texte de vos notes...</translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <translation>Fichiers texte (*.txt)</translation>
    </message>
    <message>
        <source>

No note page was added.</source>
        <translation>

Aucune page de notes n&apos;a été ajoutée.</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the notebook, </source>
        <translation>Êtes-vous sûr de vouloir supprimer le carnet </translation>
    </message>
    <message>
        <source>Are you sure you want to delete the note, </source>
        <translation>Êtes-vous sûr de vouloir supprimer la note </translation>
    </message>
    <message>
        <source>Searching your notes for &quot;%1&quot;...</source>
        <translation>Recherche de « %1 » dans vos notes...</translation>
    </message>
    <message>
        <source> Search cancelled</source>
        <translation> Recherche annulée</translation>
    </message>
    <message>
        <source> &quot;%1&quot; not found</source>
        <translation> « %1 » introuvable</translation>
    </message>
    <message>
        <source>%1 is damaged and cannot be opened: nothing in it could be read.
%2

%3</source>
        <translation>%1 est endommagé et ne peut pas être ouvert : rien n&apos;a pu y être lu.
%2

%3</translation>
    </message>
    <message>
        <source>Link to a web address</source>
        <translation>Lien vers une adresse web</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a web address. An address starts with its kind, such as https://, http://, mailto: or file://, or with www.</source>
        <translation>« %1 » n&apos;est pas une adresse web. Une adresse commence par son type, comme https://, http://, mailto: ou file://, ou par www.</translation>
    </message>
    <message>
        <source>Link to a note</source>
        <translation>Lien vers une note</translation>
    </message>
    <message>
        <source>The note &quot;%1&quot; cannot be linked to: its content cannot be read.</source>
        <translation>Impossible de créer un lien vers la note « %1 » : son contenu ne peut pas être lu.</translation>
    </message>
    <message>
        <source>Open a link</source>
        <translation>Ouvrir un lien</translation>
    </message>
    <message>
        <source>Corvanta opens only web, mail and file addresses, not &quot;%1&quot;.</source>
        <translation>Corvanta n&apos;ouvre que les adresses web, de messagerie et de fichier, pas « %1 ».</translation>
    </message>
    <message>
        <source>Open the file &quot;%1&quot;?

Opening a file can run it: open only files you trust.</source>
        <translation>Ouvrir le fichier « %1 » ?

Ouvrir un fichier peut l&apos;exécuter : n&apos;ouvrez que des fichiers de confiance.</translation>
    </message>
    <message>
        <source>The note this link leads to no longer exists: it was deleted.

Remove the link?</source>
        <translation>La note vers laquelle mène ce lien n&apos;existe plus : elle a été supprimée.

Supprimer le lien ?</translation>
    </message>
    <message>
        <source>Link to the note %1 (Ctrl+click to go there)</source>
        <translation>Lien vers la note %1 (Ctrl+clic pour y aller)</translation>
    </message>
    <message>
        <source>Link to a note that no longer exists</source>
        <translation>Lien vers une note qui n&apos;existe plus</translation>
    </message>
    <message>
        <source>
The file was not changed.

Do you want to save your notes under another name?</source>
        <translation>
Le fichier n&apos;a pas été modifié.

Voulez-vous enregistrer vos notes sous un autre nom ?</translation>
    </message>
    <message>
        <source> The text version was written to %1.</source>
        <translation> La version texte a été écrite dans %1.</translation>
    </message>
    <message>
        <source>%1 no longer exists. It is taken off the list of recent files.</source>
        <translation>%1 n&apos;existe plus. Il est retiré de la liste des fichiers récents.</translation>
    </message>
    <message>
        <source>%1 is protected with a password.

Type its password to open it.</source>
        <translation>%1 est protégé par un mot de passe.

Tapez son mot de passe pour l&apos;ouvrir.</translation>
    </message>
    <message>
        <source>There is not enough memory for the password.</source>
        <translation>Il n&apos;y a pas assez de mémoire pour le mot de passe.</translation>
    </message>
    <message>
        <source>%1 cannot be opened: %2</source>
        <translation>%1 ne peut pas être ouvert : %2</translation>
    </message>
    <message>
        <source>The password is wrong.

%1 is protected with a password. Type its password to open it, or Cancel to leave it closed.</source>
        <translation>Le mot de passe est incorrect.

%1 est protégé par un mot de passe. Tapez son mot de passe pour l&apos;ouvrir, ou Annuler pour le laisser fermé.</translation>
    </message>
    <message>
        <source>The current password is wrong. The password was not changed.</source>
        <translation>Le mot de passe actuel est incorrect. Le mot de passe n&apos;a pas été changé.</translation>
    </message>
    <message>
        <source> The password is removed: the file is saved unprotected from the next save on.</source>
        <translation> Le mot de passe est supprimé : le fichier est enregistré sans protection à partir du prochain enregistrement.</translation>
    </message>
    <message>
        <source>There is not enough memory to protect the file. Nothing was changed.</source>
        <translation>Il n&apos;y a pas assez de mémoire pour protéger le fichier. Rien n&apos;a été changé.</translation>
    </message>
    <message>
        <source> The file is protected with the new password from the next save on.</source>
        <translation> Le fichier est protégé par le nouveau mot de passe à partir du prochain enregistrement.</translation>
    </message>
    <message>
        <source>This notes file is protected with a password, but what is exported or printed is not: anyone who finds it can read it.

Do you want to export and print from this file anyway? You will not be asked again until Corvanta is closed.</source>
        <translation>Ce fichier de notes est protégé par un mot de passe, mais ce qui est exporté ou imprimé ne l&apos;est pas : quiconque le trouve peut le lire.

Voulez-vous quand même exporter et imprimer depuis ce fichier ? La question ne sera plus posée avant la fermeture de Corvanta.</translation>
    </message>
    <message>
        <source>This notes file is protected with a password, but its text version is a plain text file that anyone who finds it can read.

Do you want to write text versions of this file anyway? You will be told each time where it went.</source>
        <translation>Ce fichier de notes est protégé par un mot de passe, mais sa version texte est un simple fichier texte que quiconque le trouve peut lire.

Voulez-vous quand même écrire des versions texte de ce fichier ? On vous dira à chaque fois où elle a été écrite.</translation>
    </message>
    <message>
        <source>The unprotected text version of your notes is %1.</source>
        <translation>La version texte non protégée de vos notes est %1.</translation>
    </message>
    <message>
        <source>Only notes protected with a password can be locked. Set a password with File &gt; Protect with a password first.</source>
        <translation>Seules les notes protégées par un mot de passe peuvent être verrouillées. Définissez d&apos;abord un mot de passe avec Fichier &gt; Protéger par un mot de passe.</translation>
    </message>
    <message>
        <source>The notes are locked.

Type the password of %1 to show them again.</source>
        <translation>Les notes sont verrouillées.

Tapez le mot de passe de %1 pour les afficher à nouveau.</translation>
    </message>
    <message>
        <source>The password is wrong.

The notes are locked. Type the password of %1 to show them again.</source>
        <translation>Le mot de passe est incorrect.

Les notes sont verrouillées. Tapez le mot de passe de %1 pour les afficher à nouveau.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a program or a script: opening it may run it, with everything you may do on this computer.

Open it only if you trust where it came from. Open it?</source>
        <translation>« %1 » est un programme ou un script : l&apos;ouvrir peut l&apos;exécuter, avec tout ce que vous pouvez faire sur cet ordinateur.

Ne l&apos;ouvrez que si vous faites confiance à sa provenance. L&apos;ouvrir ?</translation>
    </message>
    <message>
        <source>Open attachment</source>
        <translation>Ouvrir la pièce jointe</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be written to a temporary folder to be opened: %2</source>
        <translation>« %1 » n&apos;a pas pu être écrit dans un dossier temporaire pour être ouvert : %2</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Save attachment as</source>
        <translation>Enregistrer la pièce jointe sous</translation>
    </message>
    <message>
        <source>%1 could not be written: %2</source>
        <translation>%1 n&apos;a pas pu être écrit : %2</translation>
    </message>
    <message>
        <source>Export only the notebook &quot;%1&quot;? (No exports the whole document.)</source>
        <translation>Exporter seulement le carnet « %1 » ? (Non exporte tout le document.)</translation>
    </message>
    <message>
        <source>Export all</source>
        <translation>Tout exporter</translation>
    </message>
    <message>
        <source>%1 is already there. Do you want to replace it?</source>
        <translation>%1 existe déjà. Voulez-vous le remplacer ?</translation>
    </message>
    <message>
        <source>Exporting your notes...</source>
        <translation>Export de vos notes...</translation>
    </message>
    <message>
        <source>%1 is no longer there: it was deleted, or its folder renamed. Your notes are still open; save them where you want to keep them.</source>
        <translation>%1 n&apos;est plus là : il a été supprimé, ou son dossier renommé. Vos notes sont toujours ouvertes ; enregistrez-les là où vous voulez les garder.</translation>
    </message>
    <message>
        <source>%1 was changed by another program and can no longer be read (%2). Your notes here are kept as they are.</source>
        <translation>%1 a été modifié par un autre programme et ne peut plus être lu (%2). Vos notes ici restent telles quelles.</translation>
    </message>
    <message>
        <source>%1 was changed by another program and has been reloaded.</source>
        <translation>%1 a été modifié par un autre programme et a été rechargé.</translation>
    </message>
    <message>
        <source>%1 was changed by another program: %2. Both versions are merged here; save to keep the result.</source>
        <translation>%1 a été modifié par un autre programme : %2. Les deux versions sont fusionnées ici ; enregistrez pour garder le résultat.</translation>
    </message>
    <message>
        <source>A sync service left a conflicting copy of this notes file beside it:
%1

Do you want to merge it into the open document? Nothing of either is lost; the copy is then moved to the trash.</source>
        <translation>Un service de synchronisation a laissé une copie en conflit de ce fichier de notes à côté de lui :
%1

Voulez-vous la fusionner dans le document ouvert ? Rien de l&apos;un ni de l&apos;autre n&apos;est perdu ; la copie est ensuite mise à la corbeille.</translation>
    </message>
    <message>
        <source>%1 cannot be merged: %2. It is left where it is.</source>
        <translation>%1 ne peut pas être fusionné : %2. Il reste où il est.</translation>
    </message>
    <message>
        <source>The conflicting copy %1 is merged (%2) and was moved to the trash; save to keep the result.</source>
        <translation>La copie en conflit %1 est fusionnée (%2) et a été mise à la corbeille ; enregistrez pour garder le résultat.</translation>
    </message>
    <message>
        <source>The conflicting copy %1 is merged (%2) but could not be moved to the trash; it is left where it is. Save to keep the result.</source>
        <translation>La copie en conflit %1 est fusionnée (%2) mais n&apos;a pas pu être mise à la corbeille ; elle reste où elle est. Enregistrez pour garder le résultat.</translation>
    </message>
    <message>
        <source>%1 was changed by another program: %2. Both versions are merged and saved.</source>
        <translation>%1 a été modifié par un autre programme : %2. Les deux versions sont fusionnées et enregistrées.</translation>
    </message>
    <message>
        <source>A table cannot be put inside another table.</source>
        <translation>Un tableau ne peut pas être placé dans un autre tableau.</translation>
    </message>
    <message>
        <source>Importing %1...</source>
        <translation>Import de %1...</translation>
    </message>
    <message>
        <source>

Nothing was imported.</source>
        <translation>

Rien n&apos;a été importé.</translation>
    </message>
    <message>
        <source>The notes were imported into the notebook &quot;%1&quot;. Some of what they held has no counterpart here:

%2</source>
        <translation>Les notes ont été importées dans le carnet « %1 ». Une partie de leur contenu n&apos;a pas d&apos;équivalent ici :

%2</translation>
    </message>
    <message>
        <source> The unprotected backup %1 was removed.</source>
        <translation> La sauvegarde non protégée %1 a été supprimée.</translation>
    </message>
    <message>
        <source>The unprotected backup %1 could not be removed: delete it yourself.</source>
        <translation>La sauvegarde non protégée %1 n&apos;a pas pu être supprimée : supprimez-la vous-même.</translation>
    </message>
    <message>
        <source> The notes could not be saved automatically; Corvanta tries again: </source>
        <translation> Les notes n&apos;ont pas pu être enregistrées automatiquement ; Corvanta réessaie : </translation>
    </message>
    <message>
        <source>Earlier versions are kept of a notes file as it is saved; this document has never been saved.</source>
        <translation>Des versions antérieures d&apos;un fichier de notes sont gardées à chaque enregistrement ; ce document n&apos;a jamais été enregistré.</translation>
    </message>
    <message>
        <source>No earlier version of %1 has been kept yet. A version is kept each time the file is saved, as many as the settings say.</source>
        <translation>Aucune version antérieure de %1 n&apos;a encore été gardée. Une version est gardée à chaque enregistrement du fichier, autant que le disent les paramètres.</translation>
    </message>
    <message>
        <source>The earlier version could not be read: %1</source>
        <translation>La version antérieure n&apos;a pas pu être lue : %1</translation>
    </message>
    <message>
        <source> The version of %1 saved %2 is open as a new untitled document.</source>
        <translation> La version de %1 enregistrée %2 est ouverte comme un nouveau document sans titre.</translation>
    </message>
    <message>
        <source>%1 was changed by another program and now has another password. Your notes here are kept as they are.</source>
        <translation>%1 a été modifié par un autre programme et a maintenant un autre mot de passe. Vos notes ici restent telles quelles.</translation>
    </message>
    <message>
        <source>nothing in it was new</source>
        <translation>rien n&apos;y était nouveau</translation>
    </message>
    <message numerus="yes">
        <source> %n notes exported to %1</source>
        <translation>
            <numerusform> %n note exportée dans %1</numerusform>
            <numerusform> %n notes exportées dans %1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>corvanta::PasswordBox</name>
    <message>
        <source>%1 / %2</source>
        <translation>%1 / %2</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
</context>
<context>
    <name>corvanta::PasswordChangeDialog</name>
    <message>
        <source>Protect with a password</source>
        <translation>Protéger par un mot de passe</translation>
    </message>
    <message>
        <source>The notes file is encrypted with this password when it is saved. Without the password nobody can read it, you included: there is no way to get it back if it is forgotten.</source>
        <translation>Le fichier de notes est chiffré avec ce mot de passe lors de l&apos;enregistrement. Sans le mot de passe, personne ne peut le lire, vous compris : il n&apos;y a aucun moyen de le retrouver s&apos;il est oublié.</translation>
    </message>
    <message>
        <source>&amp;Current password:</source>
        <translation>Mot de passe &amp;actuel :</translation>
    </message>
    <message>
        <source>&amp;New password:</source>
        <translation>&amp;Nouveau mot de passe :</translation>
    </message>
    <message>
        <source>New password &amp;again:</source>
        <translation>Nouveau mot de passe, &amp;encore :</translation>
    </message>
    <message>
        <source>&amp;Remove the password: save the file unprotected</source>
        <translation>&amp;Supprimer le mot de passe : enregistrer le fichier sans protection</translation>
    </message>
    <message>
        <source>The two new passwords differ.</source>
        <translation>Les deux nouveaux mots de passe diffèrent.</translation>
    </message>
</context>
<context>
    <name>corvanta::PictureObject</name>
    <message>
        <source>This picture (%1 x %2 pixels) is too large to show. It is kept in the note as it is.</source>
        <translation>Cette image (%1 x %2 pixels) est trop grande pour être affichée. Elle reste dans la note telle quelle.</translation>
    </message>
    <message>
        <source>This picture is not shown while the pictures beside it are: together they would take more than %1 MB of memory.</source>
        <translation>Cette image n&apos;est pas affichée tant que les images voisines le sont : ensemble, elles prendraient plus de %1 Mo de mémoire.</translation>
    </message>
</context>
<context>
    <name>corvanta::PictureSizeDialog</name>
    <message>
        <source>Picture size</source>
        <translation>Taille de l&apos;image</translation>
    </message>
    <message>
        <source>&amp;Width:</source>
        <translation>&amp;Largeur :</translation>
    </message>
    <message>
        <source>&amp;Height:</source>
        <translation>&amp;Hauteur :</translation>
    </message>
    <message>
        <source>&amp;Keep proportions</source>
        <translation>&amp;Garder les proportions</translation>
    </message>
</context>
<context>
    <name>corvanta::RecoveryKeeper</name>
    <message>
        <source>There is not enough memory to write the recovery copy.</source>
        <translation>Il n&apos;y a pas assez de mémoire pour écrire la copie de récupération.</translation>
    </message>
</context>
<context>
    <name>corvanta::TDynaMess</name>
    <message>
        <source>%1 / %2</source>
        <translation>%1 / %2</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>corvanta::TMainForm</name>
    <message>
        <source>%1 / untitled.qvn</source>
        <translation>%1 / sans titre.qvn</translation>
    </message>
    <message>
        <source>Notes kept in order, never lost</source>
        <translation>Des notes bien rangées, jamais perdues</translation>
    </message>
    <message>
        <source>Font size</source>
        <translation>Taille de la police</translation>
    </message>
    <message>
        <source>Font colour</source>
        <translation>Couleur de la police</translation>
    </message>
    <message>
        <source>%1 is damaged and was not opened. %2</source>
        <translation>%1 est endommagé et n&apos;a pas été ouvert. %2</translation>
    </message>
    <message>
        <source>The settings could not be saved in %1.</source>
        <translation>Les paramètres n&apos;ont pas pu être enregistrés dans %1.</translation>
    </message>
    <message>
        <source>%1 / %2</source>
        <translation>%1 / %2</translation>
    </message>
    <message>
        <source> Opening %1...</source>
        <translation> Ouverture de %1...</translation>
    </message>
    <message>
        <source> Modified</source>
        <translation> Modifié</translation>
    </message>
    <message>
        <source>Paragraph kind</source>
        <translation>Type de paragraphe</translation>
    </message>
    <message>
        <source>Normal text</source>
        <translation>Texte normal</translation>
    </message>
    <message>
        <source>Heading 1</source>
        <translation>Titre 1</translation>
    </message>
    <message>
        <source>Heading 2</source>
        <translation>Titre 2</translation>
    </message>
    <message>
        <source>Heading 3</source>
        <translation>Titre 3</translation>
    </message>
    <message>
        <source>Ticked items of the note&apos;s check lists</source>
        <translation>Éléments cochés des listes de tâches de la note</translation>
    </message>
    <message>
        <source>%1 of %2 done</source>
        <translation>%1 sur %2 faits</translation>
    </message>
    <message>
        <source>No recent files</source>
        <translation>Aucun fichier récent</translation>
    </message>
    <message>
        <source>Words and characters of the note, or of the selection</source>
        <translation>Mots et caractères de la note, ou de la sélection</translation>
    </message>
    <message>
        <source>1 word</source>
        <translation>1 mot</translation>
    </message>
    <message>
        <source>%1 words</source>
        <translation>%1 mots</translation>
    </message>
    <message>
        <source>1 character</source>
        <translation>1 caractère</translation>
    </message>
    <message>
        <source>%1 characters</source>
        <translation>%1 caractères</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>Selected: %1 (of %2)</source>
        <translation>Sélection : %1 (sur %2)</translation>
    </message>
    <message>
        <source>Find all</source>
        <translation>Tout trouver</translation>
    </message>
    <message>
        <source> (protected)</source>
        <translation> (protégé)</translation>
    </message>
    <message>
        <source>Language of the code block</source>
        <translation>Langage du bloc de code</translation>
    </message>
    <message>
        <source>No language</source>
        <translation>Aucun langage</translation>
    </message>
    <message>
        <source> The texts will be in the language chosen the next time Corvanta starts.</source>
        <translation> Les textes seront dans la langue choisie au prochain démarrage de Corvanta.</translation>
    </message>
    <message>
        <source>No spelling dictionary for %1 was found; words in it are not checked.</source>
        <translation>Aucun dictionnaire d&apos;orthographe n&apos;a été trouvé pour %1 ; ses mots ne sont pas vérifiés.</translation>
    </message>
    <message>
        <source>No suggestions</source>
        <translation>Aucune suggestion</translation>
    </message>
    <message>
        <source>Add to dictionary</source>
        <translation>Ajouter au dictionnaire</translation>
    </message>
    <message>
        <source>The word could not be added to your dictionary: %1</source>
        <translation>Le mot n&apos;a pas pu être ajouté à votre dictionnaire : %1</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignorer</translation>
    </message>
    <message>
        <source> (not saved automatically)</source>
        <translation> (non enregistré automatiquement)</translation>
    </message>
    <message>
        <source> (saved automatically at %1)</source>
        <translation> (enregistré automatiquement à %1)</translation>
    </message>
</context>
<context>
    <name>corvanta::TSearchForm</name>
    <message>
        <source>%1 / Text Search</source>
        <translation>%1 / Recherche de texte</translation>
    </message>
    <message>
        <source>Enter the text to search for in the box below then press the Search button to start the search</source>
        <translation>Tapez le texte à chercher dans la zone ci-dessous puis appuyez sur le bouton Rechercher pour lancer la recherche</translation>
    </message>
    <message>
        <source>Search for</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>Case sensitive</source>
        <translation>Respecter la casse</translation>
    </message>
    <message>
        <source>Whole word only</source>
        <translation>Mots entiers seulement</translation>
    </message>
    <message>
        <source>Start from the current note</source>
        <translation>Commencer à la note actuelle</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>corvanta::TSettingsForm</name>
    <message>
        <source>%1 / Settings</source>
        <translation>%1 / Paramètres</translation>
    </message>
    <message>
        <source>Choose a directory to store the files in</source>
        <translation>Choisir un dossier où ranger les fichiers</translation>
    </message>
    <message>
        <source>Show mouse tooltips</source>
        <translation>Afficher les infobulles de la souris</translation>
    </message>
    <message>
        <source>Load at startup</source>
        <translation>Lancer au démarrage</translation>
    </message>
    <message>
        <source>Minimize to the system tray</source>
        <translation>Réduire dans la zone de notification</translation>
    </message>
    <message>
        <source>Start minimized</source>
        <translation>Démarrer réduit</translation>
    </message>
    <message>
        <source>Always on top</source>
        <translation>Toujours au premier plan</translation>
    </message>
    <message>
        <source>Associate .qvn files with Corvanta</source>
        <translation>Associer les fichiers .qvn à Corvanta</translation>
    </message>
    <message>
        <source>Start with the last Corvanta file</source>
        <translation>Démarrer avec le dernier fichier Corvanta</translation>
    </message>
    <message>
        <source>Create a .bak file before saving</source>
        <translation>Créer un fichier .bak avant d&apos;enregistrer</translation>
    </message>
    <message>
        <source>Export a .txt file after saving, in:</source>
        <translation>Exporter un fichier .txt après l&apos;enregistrement, dans :</translation>
    </message>
    <message>
        <source>the notes file&apos;s folder</source>
        <translation>le dossier du fichier de notes</translation>
    </message>
    <message>
        <source>Warning: txt files can be slow and cannot be reloaded into Corvanta</source>
        <translation>Avertissement : les fichiers txt peuvent être lents et ne peuvent pas être rechargés dans Corvanta</translation>
    </message>
    <message>
        <source>Number of characters for tab</source>
        <translation>Nombre de caractères pour une tabulation</translation>
    </message>
    <message>
        <source>Keep a recovery copy of unsaved changes</source>
        <translation>Garder une copie de récupération des modifications non enregistrées</translation>
    </message>
    <message>
        <source>Seconds between recovery copies</source>
        <translation>Secondes entre deux copies de récupération</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Appliquer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Make typed web addresses links</source>
        <translation>Faire des adresses web tapées des liens</translation>
    </message>
    <message>
        <source>Strike through ticked check-list items</source>
        <translation>Barrer les éléments cochés des listes de tâches</translation>
    </message>
    <message>
        <source>Start a list when a paragraph begins with *, -, 1., a., A., i. or I. and a space</source>
        <translation>Commencer une liste quand un paragraphe commence par *, -, 1., a., A., i. ou I. et une espace</translation>
    </message>
    <message>
        <source>Minutes idle before notes behind a password lock (0: never)</source>
        <translation>Minutes d&apos;inactivité avant le verrouillage des notes protégées (0 : jamais)</translation>
    </message>
    <message>
        <source>Tab in a code block inserts a tab, not spaces</source>
        <translation>Tab dans un bloc de code insère une tabulation, pas des espaces</translation>
    </message>
    <message>
        <source>Keep my own order of notebooks and notes</source>
        <translation>Garder mon propre ordre des carnets et des notes</translation>
    </message>
    <message>
        <source>Check spelling as you type</source>
        <translation>Vérifier l&apos;orthographe pendant la frappe</translation>
    </message>
    <message>
        <source>the system&apos;s</source>
        <translation>celles du système</translation>
    </message>
    <message>
        <source>Dictionary names separated by commas, such as en_US, de_DE</source>
        <translation>Noms des dictionnaires séparés par des virgules, comme en_US, de_DE</translation>
    </message>
    <message>
        <source>Spelling languages</source>
        <translation>Langues de l&apos;orthographe</translation>
    </message>
    <message>
        <source>Save the notes file automatically</source>
        <translation>Enregistrer le fichier de notes automatiquement</translation>
    </message>
    <message>
        <source>Minutes between automatic saves</source>
        <translation>Minutes entre deux enregistrements automatiques</translation>
    </message>
    <message>
        <source>Also save when Corvanta loses the focus</source>
        <translation>Enregistrer aussi quand Corvanta perd le focus</translation>
    </message>
    <message>
        <source>Earlier versions kept of each file (0: none)</source>
        <translation>Versions antérieures gardées de chaque fichier (0 : aucune)</translation>
    </message>
</context>
<context>
    <name>corvanta::TfAbout</name>
    <message>
        <source>Corvanta - About</source>
        <translation>Corvanta - À propos</translation>
    </message>
    <message>
        <source>Corvanta  v.</source>
        <translation>Corvanta  v.</translation>
    </message>
    <message>
        <source>Copyright © %1. All rights reserved.</source>
        <translation>Copyright © %1. Tous droits réservés.</translation>
    </message>
    <message>
        <source>Corvanta is made and sold by %1 Software.</source>
        <translation>Corvanta est fait et vendu par %1 Software.</translation>
    </message>
    <message>
        <source>Visit the %1 website</source>
        <translation>Visiter le site web de %1</translation>
    </message>
    <message>
        <source>This program is protected by copyright law
and international treaties. Copying it or
passing it on, in whole or in part, without
the permission of the rights holder is not
allowed and may lead to civil and criminal
penalties as far as the law allows.</source>
        <translation>Ce programme est protégé par le droit d&apos;auteur
et les traités internationaux. Le copier ou le
transmettre, en tout ou en partie, sans
l&apos;autorisation de l&apos;ayant droit est interdit
et peut entraîner des sanctions civiles et
pénales dans toute la mesure permise par la loi.</translation>
    </message>
</context>
<context>
    <name>corvanta::TrayIcon</name>
    <message>
        <source>%1 Corvanta</source>
        <translation>%1 Corvanta</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restaurer</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Réduire</translation>
    </message>
    <message>
        <source>Exit Corvanta</source>
        <translation>Quitter Corvanta</translation>
    </message>
</context>
<context>
    <name>corvanta::TreePane</name>
    <message>
        <source>Show the notes file</source>
        <translation>Afficher le fichier de notes</translation>
    </message>
    <message>
        <source>      Corvanta</source>
        <translation>      Corvanta</translation>
    </message>
</context>
<context>
    <name>corvanta::VersionsDialog</name>
    <message>
        <source>%1 / Restore an earlier version</source>
        <translation>%1 / Restaurer une version antérieure</translation>
    </message>
    <message>
        <source>The version you open becomes a new untitled document; the notes file is not changed until you save over it.</source>
        <translation>La version ouverte devient un nouveau document sans titre ; le fichier de notes ne change pas tant que vous n&apos;enregistrez pas par-dessus.</translation>
    </message>
    <message>
        <source>Saved</source>
        <translation>Enregistrée</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Notebooks</source>
        <translation>Carnets</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notes</translation>
    </message>
</context>
</TS>
