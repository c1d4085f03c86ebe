<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AboutForm</name>
    <message>
        <source>Corvanta website</source>
        <translation>Website von Corvanta</translation>
    </message>
    <message>
        <source>Send an e-mail</source>
        <translation>Eine E-Mail senden</translation>
    </message>
    <message>
        <source>Close this screen</source>
        <translation>Diesen Bildschirm schließen</translation>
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
        <translation>%1 bei Byte %2</translation>
    </message>
    <message>
        <source>a length of %1 bytes runs past the end</source>
        <translation>eine Länge von %1 Bytes reicht über das Ende hinaus</translation>
    </message>
    <message>
        <source>a text is not valid UTF-8</source>
        <translation>ein Text ist kein gültiges UTF-8</translation>
    </message>
    <message>
        <source>a count of %1 %2 cannot fit in the body</source>
        <translation>eine Anzahl von %1 %2 passt nicht in den Inhalt</translation>
    </message>
    <message>
        <source>the body ends early</source>
        <translation>der Inhalt endet zu früh</translation>
    </message>
    <message>
        <source>a text style has an unknown flag</source>
        <translation>ein Textstil hat ein unbekanntes Merkmal</translation>
    </message>
    <message>
        <source>text style %1 is not in the style table</source>
        <translation>Textstil %1 steht nicht in der Stiltabelle</translation>
    </message>
    <message>
        <source>a separator line has no width</source>
        <translation>eine Trennlinie hat keine Breite</translation>
    </message>
    <message>
        <source>unknown item kind %1</source>
        <translation>unbekannte Art von Element %1</translation>
    </message>
    <message>
        <source>paragraph style %1 does not exist</source>
        <translation>Absatzstil %1 gibt es nicht</translation>
    </message>
    <message>
        <source>format version %1 is not known to this program</source>
        <translation>Formatversion %1 kennt dieses Programm nicht</translation>
    </message>
    <message>
        <source>the text style table is empty</source>
        <translation>die Tabelle der Textstile ist leer</translation>
    </message>
    <message>
        <source>%1 stray bytes follow the body</source>
        <translation>auf den Inhalt folgen %1 überzählige Bytes</translation>
    </message>
    <message>
        <source>a link&apos;s address is not a web address</source>
        <translation>die Adresse eines Links ist keine Webadresse</translation>
    </message>
    <message>
        <source>a link to a note names no note</source>
        <translation>ein Link auf eine Notiz nennt keine Notiz</translation>
    </message>
    <message>
        <source>list kind %1 does not exist</source>
        <translation>Listenart %1 gibt es nicht</translation>
    </message>
    <message>
        <source>a list has level 0</source>
        <translation>eine Liste hat Ebene 0</translation>
    </message>
    <message>
        <source>heading level %1 does not exist</source>
        <translation>Überschriftenebene %1 gibt es nicht</translation>
    </message>
    <message>
        <source>list %1 is not in the list table</source>
        <translation>Liste %1 steht nicht in der Listentabelle</translation>
    </message>
    <message>
        <source>a check box is neither ticked nor clear</source>
        <translation>ein Kontrollkästchen ist weder angehakt noch leer</translation>
    </message>
    <message>
        <source>the count of blocks cannot fit in the body</source>
        <translation>die Anzahl der Blöcke passt nicht in den Inhalt</translation>
    </message>
    <message>
        <source>a block of an unknown kind</source>
        <translation>ein Block unbekannter Art</translation>
    </message>
    <message>
        <source>a code block&apos;s language name is too long</source>
        <translation>der Sprachname eines Codeblocks ist zu lang</translation>
    </message>
    <message>
        <source>a table has no rows or no columns</source>
        <translation>eine Tabelle hat keine Zeilen oder keine Spalten</translation>
    </message>
    <message>
        <source>the tables have more than %1 cells</source>
        <translation>die Tabellen haben mehr als %1 Zellen</translation>
    </message>
    <message>
        <source>the count of merged cells cannot fit in the body</source>
        <translation>die Anzahl verbundener Zellen passt nicht in den Inhalt</translation>
    </message>
    <message>
        <source>a merged cell starts outside its table</source>
        <translation>eine verbundene Zelle beginnt außerhalb ihrer Tabelle</translation>
    </message>
    <message>
        <source>merged cells overlap</source>
        <translation>verbundene Zellen überlappen sich</translation>
    </message>
    <message>
        <source>a paragraph names a block that is not in the block table</source>
        <translation>ein Absatz nennt einen Block, der nicht in der Blocktabelle steht</translation>
    </message>
    <message>
        <source>a paragraph outside a table names a cell</source>
        <translation>ein Absatz außerhalb einer Tabelle nennt eine Zelle</translation>
    </message>
    <message>
        <source>a paragraph names a cell past the end of its table</source>
        <translation>ein Absatz nennt eine Zelle hinter dem Ende seiner Tabelle</translation>
    </message>
    <message>
        <source>a table&apos;s cells are not in order</source>
        <translation>die Zellen einer Tabelle stehen nicht in der richtigen Reihenfolge</translation>
    </message>
    <message>
        <source>a block&apos;s paragraphs do not stand together in order</source>
        <translation>die Absätze eines Blocks stehen nicht der Reihe nach beieinander</translation>
    </message>
    <message>
        <source>an attached file&apos;s name is too long</source>
        <translation>der Name einer angehängten Datei ist zu lang</translation>
    </message>
    <message>
        <source>the tables have more cells than the body&apos;s paragraphs can carry</source>
        <translation>die Tabellen haben mehr Zellen, als die Absätze des Inhalts tragen können</translation>
    </message>
</context>
<context>
    <name>CommandTable</name>
    <message>
        <source>New Corvanta File</source>
        <translation>Neue Corvanta-Datei</translation>
    </message>
    <message>
        <source>Open a Corvanta file</source>
        <translation>Eine Corvanta-Datei öffnen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>Speichern unter...</translation>
    </message>
    <message>
        <source>Make a backup text version</source>
        <translation>Eine Textfassung als Sicherung anlegen</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Export selected note to a file</source>
        <translation>Ausgewählte Notiz in eine Datei exportieren</translation>
    </message>
    <message>
        <source>Printer setup</source>
        <translation>Druckereinrichtung</translation>
    </message>
    <message>
        <source>Print note</source>
        <translation>Notiz drucken</translation>
    </message>
    <message>
        <source>Exit Corvanta</source>
        <translation>Corvanta beenden</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Ausschneiden</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Select all text</source>
        <translation>Gesamten Text auswählen</translation>
    </message>
    <message>
        <source>Delete selected</source>
        <translation>Auswahl löschen</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Add a new notebook</source>
        <translation>Neues Notizbuch hinzufügen</translation>
    </message>
    <message>
        <source>Add a new sub notebook</source>
        <translation>Neues Unternotizbuch hinzufügen</translation>
    </message>
    <message>
        <source>Rename selected notebook</source>
        <translation>Ausgewähltes Notizbuch umbenennen</translation>
    </message>
    <message>
        <source>Delete selected notebook</source>
        <translation>Ausgewähltes Notizbuch löschen</translation>
    </message>
    <message>
        <source>Add a new note page</source>
        <translation>Neue Notizseite hinzufügen</translation>
    </message>
    <message>
        <source>Add a new sub note page</source>
        <translation>Neue Unternotizseite hinzufügen</translation>
    </message>
    <message>
        <source>Rename selected note page</source>
        <translation>Ausgewählte Notizseite umbenennen</translation>
    </message>
    <message>
        <source>Delete selected note page</source>
        <translation>Ausgewählte Notizseite löschen</translation>
    </message>
    <message>
        <source>Change font</source>
        <translation>Schrift ändern</translation>
    </message>
    <message>
        <source>Font colour</source>
        <translation>Schriftfarbe</translation>
    </message>
    <message>
        <source>Notes background colour</source>
        <translation>Hintergrundfarbe der Notizen</translation>
    </message>
    <message>
        <source>Insert today&apos;s date</source>
        <translation>Heutiges Datum einfügen</translation>
    </message>
    <message>
        <source>Insert current time</source>
        <translation>Aktuelle Uhrzeit einfügen</translation>
    </message>
    <message>
        <source>Insert date and time</source>
        <translation>Datum und Uhrzeit einfügen</translation>
    </message>
    <message>
        <source>Thin line</source>
        <translation>Dünne Linie</translation>
    </message>
    <message>
        <source>Medium line</source>
        <translation>Mittlere Linie</translation>
    </message>
    <message>
        <source>Thick line</source>
        <translation>Dicke Linie</translation>
    </message>
    <message>
        <source>Insert an image</source>
        <translation>Ein Bild einfügen</translation>
    </message>
    <message>
        <source>Insert a text file</source>
        <translation>Eine Textdatei einfügen</translation>
    </message>
    <message>
        <source>Add a text file to Corvanta</source>
        <translation>Eine Textdatei zu Corvanta hinzufügen</translation>
    </message>
    <message>
        <source>Horizontal view</source>
        <translation>Horizontale Ansicht</translation>
    </message>
    <message>
        <source>Vertical view</source>
        <translation>Vertikale Ansicht</translation>
    </message>
    <message>
        <source>Getting started with Corvanta</source>
        <translation>Erste Schritte mit Corvanta</translation>
    </message>
    <message>
        <source>Help on Corvanta</source>
        <translation>Hilfe zu Corvanta</translation>
    </message>
    <message>
        <source>Customer Support</source>
        <translation>Kundendienst</translation>
    </message>
    <message>
        <source>About Corvanta</source>
        <translation>Über Corvanta</translation>
    </message>
    <message>
        <source>New Corvanta file</source>
        <translation>Neue Corvanta-Datei</translation>
    </message>
    <message>
        <source>Save Corvanta file</source>
        <translation>Corvanta-Datei speichern</translation>
    </message>
    <message>
        <source>New folder</source>
        <translation>Neuer Ordner</translation>
    </message>
    <message>
        <source>New sub folder</source>
        <translation>Neuer Unterordner</translation>
    </message>
    <message>
        <source>New Note</source>
        <translation>Neue Notiz</translation>
    </message>
    <message>
        <source>Insert time</source>
        <translation>Uhrzeit einfügen</translation>
    </message>
    <message>
        <source>Insert date</source>
        <translation>Datum einfügen</translation>
    </message>
    <message>
        <source>Insert time and date</source>
        <translation>Uhrzeit und Datum einfügen</translation>
    </message>
    <message>
        <source>Insert break line</source>
        <translation>Trennlinie einfügen</translation>
    </message>
    <message>
        <source>Print this note</source>
        <translation>Diese Notiz drucken</translation>
    </message>
    <message>
        <source>Switch to vertical window size</source>
        <translation>Zur vertikalen Fenstergröße wechseln</translation>
    </message>
    <message>
        <source>Switch to horizontal view</source>
        <translation>Zur horizontalen Ansicht wechseln</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Schrift</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Fett</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Kursiv</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>Unterstrichen</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Centred</source>
        <translation>Zentriert</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Rechts</translation>
    </message>
    <message>
        <source>Full justify</source>
        <translation>Blocksatz</translation>
    </message>
    <message>
        <source>Left justify</source>
        <translation>Linksbündig</translation>
    </message>
    <message>
        <source>Right justify</source>
        <translation>Rechtsbündig</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Alles auswählen</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>F&amp;ormat</source>
        <translation>F&amp;ormat</translation>
    </message>
    <message>
        <source>Insert a separator line</source>
        <translation>Eine Trennlinie einfügen</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Ansicht</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Other %1 products</source>
        <translation>Weitere Produkte von %1</translation>
    </message>
    <message>
        <source>Visit %1 on the web</source>
        <translation>%1 im Web besuchen</translation>
    </message>
    <message>
        <source>Send %1 an email</source>
        <translation>%1 eine E-Mail senden</translation>
    </message>
    <message>
        <source>Bulleted list</source>
        <translation>Aufzählung</translation>
    </message>
    <message>
        <source>Check list</source>
        <translation>Checkliste</translation>
    </message>
    <message>
        <source>Strike-through</source>
        <translation>Durchgestrichen</translation>
    </message>
    <message>
        <source>Inline code</source>
        <translation>Code im Text</translation>
    </message>
    <message>
        <source>Numbered list</source>
        <translation>Nummerierte Liste</translation>
    </message>
    <message>
        <source>Next hit</source>
        <translation>Nächster Treffer</translation>
    </message>
    <message>
        <source>Previous hit</source>
        <translation>Vorheriger Treffer</translation>
    </message>
    <message>
        <source>Undo replace &amp;all</source>
        <translation>&amp;Alles ersetzen rückgängig machen</translation>
    </message>
    <message>
        <source>Find all</source>
        <translation>Alle finden</translation>
    </message>
    <message>
        <source>Code block</source>
        <translation>Codeblock</translation>
    </message>
    <message>
        <source>Insert table</source>
        <translation>Tabelle einfügen</translation>
    </message>
    <message>
        <source>Find &amp;next</source>
        <translation>Weitersuche&amp;n</translation>
    </message>
    <message>
        <source>E&amp;xport all...</source>
        <translation>Alles e&amp;xportieren...</translation>
    </message>
    <message>
        <source>&amp;Import...</source>
        <translation>&amp;Importieren...</translation>
    </message>
    <message>
        <source>&amp;Bulleted list</source>
        <translation>&amp;Aufzählung</translation>
    </message>
    <message>
        <source>&amp;Numbered list (1. 2.)</source>
        <translation>&amp;Nummerierte Liste (1. 2.)</translation>
    </message>
    <message>
        <source>&amp;Lettered list (a. b.)</source>
        <translation>&amp;Liste mit Buchstaben (a. b.)</translation>
    </message>
    <message>
        <source>&amp;Roman numbered list (i. ii.)</source>
        <translation>Liste mit &amp;römischen Zahlen (i. ii.)</translation>
    </message>
    <message>
        <source>&amp;Check list</source>
        <translation>&amp;Checkliste</translation>
    </message>
    <message>
        <source>&amp;Tick or untick item</source>
        <translation>Ein&amp;trag abhaken oder Haken entfernen</translation>
    </message>
    <message>
        <source>Heading &amp;1</source>
        <translation>Überschrift &amp;1</translation>
    </message>
    <message>
        <source>Heading &amp;2</source>
        <translation>Überschrift &amp;2</translation>
    </message>
    <message>
        <source>Heading &amp;3</source>
        <translation>Überschrift &amp;3</translation>
    </message>
    <message>
        <source>&amp;Normal text</source>
        <translation>&amp;Normaler Text</translation>
    </message>
    <message>
        <source>&amp;Strike-through</source>
        <translation>Durchge&amp;strichen</translation>
    </message>
    <message>
        <source>Inline &amp;code</source>
        <translation>&amp;Code im Text</translation>
    </message>
    <message>
        <source>Link to a &amp;web address...</source>
        <translation>Link auf eine &amp;Webadresse...</translation>
    </message>
    <message>
        <source>Link to a &amp;note...</source>
        <translation>Li&amp;nk auf eine Notiz...</translation>
    </message>
    <message>
        <source>&amp;Indent list item</source>
        <translation>L&amp;isteneintrag einrücken</translation>
    </message>
    <message>
        <source>&amp;Outdent list item</source>
        <translation>&amp;Listeneintrag ausrücken</translation>
    </message>
    <message>
        <source>Code &amp;block</source>
        <translation>Code&amp;block</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <source>Zoom &amp;in</source>
        <translation>&amp;Vergrößern</translation>
    </message>
    <message>
        <source>Zoom &amp;out</source>
        <translation>Ver&amp;kleinern</translation>
    </message>
    <message>
        <source>&amp;Normal size</source>
        <translation>&amp;Normale Größe</translation>
    </message>
    <message>
        <source>Follow the &amp;system</source>
        <translation>Dem &amp;System folgen</translation>
    </message>
    <message>
        <source>&amp;Light</source>
        <translation>He&amp;ll</translation>
    </message>
    <message>
        <source>&amp;Dark</source>
        <translation>&amp;Dunkel</translation>
    </message>
    <message>
        <source>The &amp;system&apos;s language</source>
        <translation>Die &amp;Sprache des Systems</translation>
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
        <translation>Link b&amp;earbeiten...</translation>
    </message>
    <message>
        <source>&amp;Remove link</source>
        <translation>Link entfe&amp;rnen</translation>
    </message>
    <message>
        <source>Copy link &amp;address</source>
        <translation>Link&amp;adresse kopieren</translation>
    </message>
    <message>
        <source>&amp;Picture size...</source>
        <translation>&amp;Bildgröße...</translation>
    </message>
    <message>
        <source>Find &amp;all...</source>
        <translation>&amp;Alle finden...</translation>
    </message>
    <message>
        <source>&amp;Protect with a password...</source>
        <translation>Mit einem &amp;Passwort schützen...</translation>
    </message>
    <message>
        <source>&amp;Lock</source>
        <translation>&amp;Sperren</translation>
    </message>
    <message>
        <source>Attach &amp;file...</source>
        <translation>&amp;Datei anhängen...</translation>
    </message>
    <message>
        <source>&amp;Open attachment</source>
        <translation>&amp;Anhang öffnen</translation>
    </message>
    <message>
        <source>Sa&amp;ve attachment as...</source>
        <translation>&amp;Anhang speichern unter...</translation>
    </message>
    <message>
        <source>Re&amp;name attachment...</source>
        <translation>A&amp;nhang umbenennen...</translation>
    </message>
    <message>
        <source>&amp;Insert table...</source>
        <translation>Tabelle e&amp;infügen...</translation>
    </message>
    <message>
        <source>Insert row &amp;above</source>
        <translation>Zeile d&amp;arüber einfügen</translation>
    </message>
    <message>
        <source>Insert row &amp;below</source>
        <translation>&amp;Zeile darunter einfügen</translation>
    </message>
    <message>
        <source>Insert column &amp;left</source>
        <translation>Spa&amp;lte links einfügen</translation>
    </message>
    <message>
        <source>Insert column &amp;right</source>
        <translation>Spalte &amp;rechts einfügen</translation>
    </message>
    <message>
        <source>&amp;Delete row</source>
        <translation>Zeile &amp;löschen</translation>
    </message>
    <message>
        <source>Delete col&amp;umn</source>
        <translation>Spalte lösc&amp;hen</translation>
    </message>
    <message>
        <source>&amp;Merge cells</source>
        <translation>&amp;Zellen verbinden</translation>
    </message>
    <message>
        <source>&amp;Split cell</source>
        <translation>&amp;Zelle teilen</translation>
    </message>
    <message>
        <source>Column &amp;widths...</source>
        <translation>&amp;Spaltenbreiten...</translation>
    </message>
    <message>
        <source>&amp;Header row</source>
        <translation>&amp;Kopfzeile</translation>
    </message>
    <message>
        <source>Move &amp;up</source>
        <translation>Nach &amp;oben</translation>
    </message>
    <message>
        <source>Move &amp;down</source>
        <translation>Nach &amp;unten</translation>
    </message>
    <message>
        <source>New &amp;window</source>
        <translation>&amp;Neues Fenster</translation>
    </message>
    <message>
        <source>Restore an earlier &amp;version...</source>
        <translation>&amp;Eine frühere Fassung wiederherstellen...</translation>
    </message>
    <message>
        <source>&amp;Lists</source>
        <translation>&amp;Listen</translation>
    </message>
    <message>
        <source>Paragraph &amp;kind</source>
        <translation>&amp;Absatzart</translation>
    </message>
    <message>
        <source>&amp;Table</source>
        <translation>&amp;Tabelle</translation>
    </message>
    <message>
        <source>&amp;Theme</source>
        <translation>&amp;Farbschema</translation>
    </message>
    <message>
        <source>L&amp;anguage</source>
        <translation>Spr&amp;ache</translation>
    </message>
    <message>
        <source>&amp;Recent files</source>
        <translation>&amp;Zuletzt geöffnete Dateien</translation>
    </message>
</context>
<context>
    <name>DialogPrompts</name>
    <message>
        <source>Font</source>
        <translation>Schrift</translation>
    </message>
    <message>
        <source>Colour</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Rename attachment</source>
        <translation>Anhang umbenennen</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
</context>
<context>
    <name>Document</name>
    <message>
        <source>%1 was changed by another program since it was opened or last saved.</source>
        <translation>%1 wurde seit dem Öffnen oder letzten Speichern von einem anderen Programm geändert.</translation>
    </message>
    <message>
        <source>Note %1</source>
        <translation>Notiz %1</translation>
    </message>
    <message>
        <source>Notebook %1</source>
        <translation>Notizbuch %1</translation>
    </message>
</context>
<context>
    <name>EarlierVersions</name>
    <message>
        <source>No earlier version of %1 could be kept: %2</source>
        <translation>Von %1 konnte keine frühere Fassung behalten werden: %2</translation>
    </message>
    <message>
        <source>the folder %1 could not be made.</source>
        <translation>der Ordner %1 konnte nicht angelegt werden.</translation>
    </message>
</context>
<context>
    <name>ExportAll</name>
    <message>
        <source>Web site: a folder with index.html</source>
        <translation>Website: ein Ordner mit index.html</translation>
    </message>
    <message>
        <source>Markdown: a folder of .md files</source>
        <translation>Markdown: ein Ordner mit .md-Dateien</translation>
    </message>
    <message>
        <source>PDF: one file</source>
        <translation>PDF: eine Datei</translation>
    </message>
    <message>
        <source>%1 is already there.</source>
        <translation>%1 ist schon vorhanden.</translation>
    </message>
    <message>
        <source>Could not write %1: %2</source>
        <translation>%1 konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>the folder cannot be made</source>
        <translation>der Ordner kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>it is already there</source>
        <translation>er ist schon vorhanden</translation>
    </message>
    <message>
        <source>it cannot be replaced</source>
        <translation>er kann nicht ersetzt werden</translation>
    </message>
    <message>
        <source>the folder cannot be put in place</source>
        <translation>der Ordner kann nicht an seinen Platz gebracht werden</translation>
    </message>
    <message>
        <source>the PDF could not be made</source>
        <translation>das PDF konnte nicht erstellt werden</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>Inhalt</translation>
    </message>
</context>
<context>
    <name>ExternalAddress</name>
    <message>
        <source>Corvanta could not start a mail program to write to this address. You can copy it and write from the mail program you use.</source>
        <translation>Corvanta konnte kein E-Mail-Programm starten, um an diese Adresse zu schreiben. Sie können sie kopieren und aus Ihrem E-Mail-Programm schreiben.</translation>
    </message>
    <message>
        <source>Corvanta could not start a web browser to show this address. You can copy it and open it in the browser you use.</source>
        <translation>Corvanta konnte keinen Webbrowser starten, um diese Adresse zu zeigen. Sie können sie kopieren und in Ihrem Browser öffnen.</translation>
    </message>
    <message>
        <source>Copy address</source>
        <translation>Adresse kopieren</translation>
    </message>
    <message>
        <source>Corvanta could not open &quot;%1&quot;: no program is set to open files of its kind. You can copy its path and open it with a program you choose.</source>
        <translation>Corvanta konnte „%1“ nicht öffnen: für Dateien dieser Art ist kein Programm eingestellt. Sie können den Pfad kopieren und die Datei mit einem Programm Ihrer Wahl öffnen.</translation>
    </message>
</context>
<context>
    <name>FileBuffer</name>
    <message>
        <source>there is not enough memory to read it</source>
        <translation>zum Lesen ist nicht genug Speicher frei</translation>
    </message>
</context>
<context>
    <name>FileCheck</name>
    <message>
        <source>%1 could not be opened: %2.</source>
        <translation>%1 konnte nicht geöffnet werden: %2.</translation>
    </message>
    <message>
        <source>its name holds characters that cannot be read (not valid in the system&apos;s encoding)</source>
        <translation>sein Name enthält Zeichen, die nicht gelesen werden können (in der Zeichenkodierung des Systems ungültig)</translation>
    </message>
    <message>
        <source>it does not exist</source>
        <translation>es gibt sie nicht</translation>
    </message>
    <message>
        <source>its symbolic links form a loop</source>
        <translation>ihre symbolischen Links bilden eine Schleife</translation>
    </message>
    <message>
        <source>a part of its path is not a folder</source>
        <translation>ein Teil ihres Pfades ist kein Ordner</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>sie ist ein Ordner</translation>
    </message>
    <message>
        <source>it is a FIFO</source>
        <translation>sie ist ein FIFO</translation>
    </message>
    <message>
        <source>it is a device</source>
        <translation>sie ist ein Gerät</translation>
    </message>
    <message>
        <source>it is a socket</source>
        <translation>sie ist ein Socket</translation>
    </message>
    <message>
        <source>it is a special file</source>
        <translation>sie ist eine besondere Datei</translation>
    </message>
    <message>
        <source>, not a regular file</source>
        <translation>, keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>it is a folder, not a regular file</source>
        <translation>sie ist ein Ordner, keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>sie ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>%1 does not exist.</source>
        <translation>%1 gibt es nicht.</translation>
    </message>
    <message>
        <source>The name of %1 cannot be read: it is not valid text in the system&apos;s encoding.</source>
        <translation>Der Name von %1 kann nicht gelesen werden: er ist in der Zeichenkodierung des Systems kein gültiger Text.</translation>
    </message>
</context>
<context>
    <name>FileStamp</name>
    <message>
        <source>the file is write-protected</source>
        <translation>die Datei ist schreibgeschützt</translation>
    </message>
</context>
<context>
    <name>FreedesktopShell</name>
    <message>
        <source>%1 could not be written.</source>
        <translation>%1 konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>%1 could not be removed.</source>
        <translation>%1 konnte nicht entfernt werden.</translation>
    </message>
</context>
<context>
    <name>HelpPages</name>
    <message>
        <source>Welcome to Corvanta</source>
        <translation>Willkommen bei Corvanta</translation>
    </message>
    <message>
        <source>Getting started</source>
        <translation>Erste Schritte</translation>
    </message>
    <message>
        <source>Using Corvanta</source>
        <translation>Corvanta benutzen</translation>
    </message>
    <message>
        <source>Notebooks and note pages</source>
        <translation>Notizbücher und Notizseiten</translation>
    </message>
    <message>
        <source>Writing and formatting notes</source>
        <translation>Notizen schreiben und formatieren</translation>
    </message>
    <message>
        <source>Searching your notes</source>
        <translation>Notizen durchsuchen</translation>
    </message>
    <message>
        <source>Exporting and printing a note</source>
        <translation>Eine Notiz exportieren und drucken</translation>
    </message>
    <message>
        <source>The notes file, its .bak copy and its text version</source>
        <translation>Die Notizdatei, ihre .bak-Kopie und ihre Textfassung</translation>
    </message>
    <message>
        <source>Views, window and notification area</source>
        <translation>Ansichten, Fenster und Infobereich</translation>
    </message>
    <message>
        <source>Starting Corvanta, and corvanta-cli</source>
        <translation>Corvanta starten, und corvanta-cli</translation>
    </message>
    <message>
        <source>Menus, toolbars and keys</source>
        <translation>Menüs, Werkzeugleisten und Tasten</translation>
    </message>
    <message>
        <source>The File menu</source>
        <translation>Das Menü Datei</translation>
    </message>
    <message>
        <source>The Edit menu</source>
        <translation>Das Menü Bearbeiten</translation>
    </message>
    <message>
        <source>The Format menu</source>
        <translation>Das Menü Format</translation>
    </message>
    <message>
        <source>The View and Help menus</source>
        <translation>Die Menüs Ansicht und Hilfe</translation>
    </message>
    <message>
        <source>Toolbars and popup menus</source>
        <translation>Werkzeugleisten und Kontextmenüs</translation>
    </message>
    <message>
        <source>Keyboard keys</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <source>Questions Corvanta asks</source>
        <translation>Fragen, die Corvanta stellt</translation>
    </message>
    <message>
        <source>Deleting a notebook</source>
        <translation>Ein Notizbuch löschen</translation>
    </message>
    <message>
        <source>Deleting a note page</source>
        <translation>Eine Notizseite löschen</translation>
    </message>
    <message>
        <source>Saving changes before going on</source>
        <translation>Änderungen speichern, bevor es weitergeht</translation>
    </message>
    <message>
        <source>Opening a recovery copy</source>
        <translation>Eine Wiederherstellungskopie öffnen</translation>
    </message>
    <message>
        <source>Opening a damaged notes file</source>
        <translation>Eine beschädigte Notizdatei öffnen</translation>
    </message>
    <message>
        <source>About Corvanta, support and contact</source>
        <translation>Über Corvanta, Kundendienst und Kontakt</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>Inhalt</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Notes behind a password</source>
        <translation>Notizen hinter einem Passwort</translation>
    </message>
</context>
<context>
    <name>Insertions</name>
    <message>
        <source>%1 %2.

Nothing was inserted.</source>
        <translation>%1 %2.

Es wurde nichts eingefügt.</translation>
    </message>
    <message>
        <source>is too large to insert: %1</source>
        <translation>ist zu groß zum Einfügen: %1</translation>
    </message>
    <message>
        <source>could not be read: %1</source>
        <translation>konnte nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>this note can still hold (one note holds at most %1 bytes)</source>
        <translation>diese Notiz kann noch aufnehmen (eine Notiz fasst höchstens %1 Bytes)</translation>
    </message>
    <message>
        <source>is not a picture in a format this program reads</source>
        <translation>ist kein Bild in einem Format, das dieses Programm liest</translation>
    </message>
    <message>
        <source>is a picture of %1 x %2 pixels, too large to insert into a note</source>
        <translation>ist ein Bild von %1 x %2 Pixeln, zu groß zum Einfügen in eine Notiz</translation>
    </message>
    <message>
        <source>could not be read as a picture: %1</source>
        <translation>konnte nicht als Bild gelesen werden: %1</translation>
    </message>
    <message>
        <source>a text file inserted into a note may have</source>
        <translation>eine in eine Notiz eingefügte Textdatei haben darf</translation>
    </message>
    <message>
        <source>is too large to insert: as text, %1</source>
        <translation>ist zu groß zum Einfügen: als Text %1</translation>
    </message>
    <message>
        <source>Insert an image</source>
        <translation>Ein Bild einfügen</translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <translation>Textdateien (*.txt)</translation>
    </message>
    <message>
        <source>Insert a text file</source>
        <translation>Eine Textdatei einfügen</translation>
    </message>
    <message>
        <source>is a folder: only files can be attached</source>
        <translation>ist ein Ordner: nur Dateien können angehängt werden</translation>
    </message>
    <message>
        <source>Attach a file</source>
        <translation>Eine Datei anhängen</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
</context>
<context>
    <name>LinkDialogs</name>
    <message>
        <source> pixels</source>
        <translation> Pixel</translation>
    </message>
    <message>
        <source>Link to a web address</source>
        <translation>Link auf eine Webadresse</translation>
    </message>
    <message>
        <source>Web address (https://..., mailto:..., www...):</source>
        <translation>Webadresse (https://..., mailto:..., www...):</translation>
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
        <translation>Wurde kürzlich geändert und muss gespeichert werden.</translation>
    </message>
    <message>
        <source>Corvanta filename:</source>
        <translation>Corvanta-Dateiname:</translation>
    </message>
    <message>
        <source>Contains no NoteBooks,</source>
        <translation>Enthält keine Notizbücher,</translation>
    </message>
    <message>
        <source>Contains 1 NoteBook,</source>
        <translation>Enthält 1 Notizbuch,</translation>
    </message>
    <message>
        <source>Contains %1 NoteBooks,</source>
        <translation>Enthält %1 Notizbücher,</translation>
    </message>
    <message>
        <source>and no Notes.</source>
        <translation>und keine Notizen.</translation>
    </message>
    <message>
        <source>and has only 1 Note.</source>
        <translation>und hat nur 1 Notiz.</translation>
    </message>
    <message>
        <source>and has %1 Notes</source>
        <translation>und hat %1 Notizen</translation>
    </message>
    <message>
        <source>NoteBook:</source>
        <translation>Notizbuch:</translation>
    </message>
    <message>
        <source>Contains no other NoteBooks,</source>
        <translation>Enthält keine anderen Notizbücher,</translation>
    </message>
    <message>
        <source>Contains another NoteBook,</source>
        <translation>Enthält ein weiteres Notizbuch,</translation>
    </message>
    <message>
        <source>Contains %1 other NoteBooks,</source>
        <translation>Enthält %1 weitere Notizbücher,</translation>
    </message>
    <message>
        <source>and only 1 Note.</source>
        <translation>und nur 1 Notiz.</translation>
    </message>
    <message>
        <source>and %1 Notes</source>
        <translation>und %1 Notizen</translation>
    </message>
</context>
<context>
    <name>NoteExport</name>
    <message>
        <source>Could not write %1: %2</source>
        <translation>%1 konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>RTF Files</source>
        <translation>RTF-Dateien</translation>
    </message>
    <message>
        <source>Unicode Text</source>
        <translation>Unicode-Text</translation>
    </message>
    <message>
        <source>Plain HTML</source>
        <translation>Einfaches HTML</translation>
    </message>
    <message>
        <source>HTML with stylesheet</source>
        <translation>HTML mit Stylesheet</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
</context>
<context>
    <name>NoteImport</name>
    <message>
        <source>The file %1 cannot be imported: %2.</source>
        <translation>Die Datei %1 kann nicht importiert werden: %2.</translation>
    </message>
    <message>
        <source>it is not well-formed XML (line %1, column %2: %3)</source>
        <translation>sie ist kein wohlgeformtes XML (Zeile %1, Spalte %2: %3)</translation>
    </message>
    <message>
        <source>it holds no CherryTree document</source>
        <translation>sie enthält kein CherryTree-Dokument</translation>
    </message>
    <message>
        <source>it is not a CherryTree document</source>
        <translation>sie ist kein CherryTree-Dokument</translation>
    </message>
    <message>
        <source>its nodes nest more than %1 deep</source>
        <translation>ihre Knoten sind tiefer als %1 Ebenen verschachtelt</translation>
    </message>
    <message>
        <source>Node icons were left out: tree entries here carry the program&apos;s own pictures.</source>
        <translation>Knotensymbole wurden weggelassen: Einträge im Baum tragen hier die Bilder des Programms.</translation>
    </message>
    <message>
        <source>Node tags were left out: nodes here have no tags.</source>
        <translation>Knotenschlagwörter wurden weggelassen: Knoten haben hier keine Schlagwörter.</translation>
    </message>
    <message>
        <source>Bold and coloured node names were left out: names in the tree have one look.</source>
        <translation>Fette und farbige Knotennamen wurden weggelassen: Namen im Baum sehen hier alle gleich aus.</translation>
    </message>
    <message>
        <source>Anchors were left out: a link leads to a whole note.</source>
        <translation>Anker wurden weggelassen: ein Link führt zu einer ganzen Notiz.</translation>
    </message>
    <message>
        <source>A picture in the node %1 was left out: it %2.</source>
        <translation>Ein Bild im Knoten %1 wurde weggelassen: es %2.</translation>
    </message>
    <message>
        <source>The import was cancelled.</source>
        <translation>Der Import wurde abgebrochen.</translation>
    </message>
    <message>
        <source>Superscript and subscript were brought in as normal text.</source>
        <translation>Hoch- und Tiefstellung wurden als normaler Text übernommen.</translation>
    </message>
    <message>
        <source>Links to files named by a relative path were left out.</source>
        <translation>Links auf Dateien mit relativem Pfad wurden weggelassen.</translation>
    </message>
    <message>
        <source>The link to %1 was left out: it leads nowhere this program can follow.</source>
        <translation>Der Link auf %1 wurde weggelassen: er führt nirgendwohin, wohin dieses Programm folgen kann.</translation>
    </message>
    <message>
        <source>The node %1 of %2</source>
        <translation>Der Knoten %1 von %2</translation>
    </message>
    <message>
        <source>Links to nodes that are not in the document were left out.</source>
        <translation>Links auf Knoten, die nicht im Dokument stehen, wurden weggelassen.</translation>
    </message>
    <message>
        <source>%1 cannot be imported: there is no such file or folder.</source>
        <translation>%1 kann nicht importiert werden: eine solche Datei oder einen solchen Ordner gibt es nicht.</translation>
    </message>
    <message>
        <source>%1 cannot be imported: its folders nest more than %2 deep.</source>
        <translation>%1 kann nicht importiert werden: seine Ordner sind tiefer als %2 Ebenen verschachtelt.</translation>
    </message>
    <message>
        <source>%1 was left out: it leads outside the folder.</source>
        <translation>%1 wurde weggelassen: es führt aus dem Ordner hinaus.</translation>
    </message>
    <message>
        <source>%1 was left out: it leads back into a folder already imported (a loop of symbolic links).</source>
        <translation>%1 wurde weggelassen: es führt zurück in einen schon importierten Ordner (eine Schleife symbolischer Links).</translation>
    </message>
    <message>
        <source>The scripts in %1 were left out.</source>
        <translation>Die Skripte in %1 wurden weggelassen.</translation>
    </message>
    <message>
        <source>In %1, %2 was left out: it leads outside the folder being imported.</source>
        <translation>In %1 wurde %2 weggelassen: es führt aus dem importierten Ordner hinaus.</translation>
    </message>
    <message>
        <source>In %1, the link to %2 was left out: there is no such note.</source>
        <translation>In %1 wurde der Link auf %2 weggelassen: eine solche Notiz gibt es nicht.</translation>
    </message>
    <message>
        <source>In %1, the link to %2 was left out: it is not among the files imported.</source>
        <translation>In %1 wurde der Link auf %2 weggelassen: es gehört nicht zu den importierten Dateien.</translation>
    </message>
    <message>
        <source>In %1, the picture %2 was left out: pictures are read only from files inside the folder being imported.</source>
        <translation>In %1 wurde das Bild %2 weggelassen: Bilder werden nur aus Dateien im importierten Ordner gelesen.</translation>
    </message>
    <message>
        <source>In %1, the picture %2 was left out: it is not a file inside the folder being imported.</source>
        <translation>In %1 wurde das Bild %2 weggelassen: es ist keine Datei im importierten Ordner.</translation>
    </message>
    <message>
        <source>%1 is too large for one note.</source>
        <translation>%1 ist zu groß für eine Notiz.</translation>
    </message>
    <message>
        <source>is not a picture in a format this program reads</source>
        <translation>ist kein Bild in einem Format, das dieses Programm liest</translation>
    </message>
    <message>
        <source>could not be read as a picture</source>
        <translation>konnte nicht als Bild gelesen werden</translation>
    </message>
    <message>
        <source>is a picture of %1 x %2 pixels, too large for a note</source>
        <translation>ist ein Bild von %1 x %2 Pixeln, zu groß für eine Notiz</translation>
    </message>
    <message>
        <source>an import reads from one file</source>
        <translation>ein Import liest aus einer Datei</translation>
    </message>
    <message>
        <source>The picture %1 was left out: it %2.</source>
        <translation>Das Bild %1 wurde weggelassen: es %2.</translation>
    </message>
    <message>
        <source>the SQLite driver of Qt (package libqt6sql6-sqlite) is not installed</source>
        <translation>der SQLite-Treiber von Qt (Paket libqt6sql6-sqlite) ist nicht installiert</translation>
    </message>
    <message>
        <source>it is not an SQLite database, as CherryTree&apos;s .ctb documents are</source>
        <translation>sie ist keine SQLite-Datenbank, wie es die .ctb-Dokumente von CherryTree sind</translation>
    </message>
    <message>
        <source>it cannot be read as CherryTree&apos;s SQLite document (%1)</source>
        <translation>sie kann nicht als SQLite-Dokument von CherryTree gelesen werden (%1)</translation>
    </message>
    <message>
        <source>it cannot be opened as an SQLite database (%1)</source>
        <translation>sie kann nicht als SQLite-Datenbank geöffnet werden (%1)</translation>
    </message>
    <message>
        <source>it is not a CherryTree document: it has no table of nodes</source>
        <translation>sie ist kein CherryTree-Dokument: sie hat keine Tabelle der Knoten</translation>
    </message>
    <message>
        <source>it is not a CherryTree document: it has no table of children</source>
        <translation>sie ist kein CherryTree-Dokument: sie hat keine Tabelle der Kinder</translation>
    </message>
    <message>
        <source>a table of the node %1 is damaged</source>
        <translation>eine Tabelle des Knotens %1 ist beschädigt</translation>
    </message>
    <message>
        <source>Nodes whose parents do not lead to the top of the tree were left out: %1.</source>
        <translation>Knoten, deren Eltern nicht zur Spitze des Baums führen, wurden weggelassen: %1.</translation>
    </message>
    <message>
        <source>Entries of the table of children that name no node were left out.</source>
        <translation>Einträge der Tabelle der Kinder, die keinen Knoten nennen, wurden weggelassen.</translation>
    </message>
    <message>
        <source>the text of the node %1 is not CherryTree&apos;s rich text</source>
        <translation>der Text des Knotens %1 ist kein Rich Text von CherryTree</translation>
    </message>
    <message>
        <source>Tables too large for a note were brought in as rows of text separated by tabs.</source>
        <translation>Tabellen, die für eine Notiz zu groß sind, wurden als Textzeilen übernommen, deren Zellen durch Tabulatoren getrennt sind.</translation>
    </message>
    <message>
        <source>%1 was left out: it has no extension and is not text in UTF-8.</source>
        <translation>%1 wurde weggelassen: die Datei hat keine Endung und ist kein UTF-8-Text.</translation>
    </message>
    <message>
        <source>A table too large for a note was brought in as rows of text separated by tabs.</source>
        <translation>Eine Tabelle, die für eine Notiz zu groß ist, wurde als Textzeilen übernommen, deren Zellen durch Tabulatoren getrennt sind.</translation>
    </message>
</context>
<context>
    <name>NoteOutput</name>
    <message>
        <source>Please choose a note page to %1 first: a notebook holds no text of its own.</source>
        <translation>Bitte wählen Sie zuerst eine Notizseite zum %1: ein Notizbuch hat keinen eigenen Text.</translation>
    </message>
    <message>
        <source>The note &quot;%1&quot; cannot be read, so it cannot be %2ed: %3</source>
        <translation>Die Notiz „%1“ kann nicht gelesen werden, daher kann sie nicht %2 werden: %3</translation>
    </message>
    <message>
        <source>Save note as</source>
        <translation>Notiz speichern unter</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>Print note</source>
        <translation>Notiz drucken</translation>
    </message>
</context>
<context>
    <name>NotePrinter</name>
    <message>
        <source>The printer could not be started.</source>
        <translation>Der Drucker konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>The printer could not start a new page.</source>
        <translation>Der Drucker konnte keine neue Seite beginnen.</translation>
    </message>
    <message>
        <source>The printer did not take the pages.</source>
        <translation>Der Drucker hat die Seiten nicht angenommen.</translation>
    </message>
    <message>
        <source>Corvanta Printing</source>
        <translation>Corvanta-Druck</translation>
    </message>
</context>
<context>
    <name>NoteSearch</name>
    <message numerus="yes">
        <source>The text to find is longer than %n characters.</source>
        <translation>
            <numerusform>Der zu suchende Text ist länger als %n Zeichen.</numerusform>
            <numerusform>Der zu suchende Text ist länger als %n Zeichen.</numerusform>
        </translation>
    </message>
    <message>
        <source>The regular expression is not valid at %1: %2</source>
        <translation>Der reguläre Ausdruck ist bei %1 ungültig: %2</translation>
    </message>
    <message numerus="yes">
        <source>%n hits</source>
        <translation>
            <numerusform>%n Treffer</numerusform>
            <numerusform>%n Treffer</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n notes</source>
        <translation>
            <numerusform>%n Notiz</numerusform>
            <numerusform>%n Notizen</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>NotesFile</name>
    <message>
        <source>The file is damaged: %1 at byte %2, after %3 complete entries.</source>
        <translation>Die Datei ist beschädigt: %1 bei Byte %2, nach %3 vollständigen Einträgen.</translation>
    </message>
    <message>
        <source>Could not save %1: %2</source>
        <translation>%1 konnte nicht gespeichert werden: %2</translation>
    </message>
    <message>
        <source>There is not enough memory to read the notes file.</source>
        <translation>Zum Lesen der Notizdatei ist nicht genug Speicher frei.</translation>
    </message>
    <message>
        <source>The file is too short to be a Corvanta notes file.</source>
        <translation>Die Datei ist zu kurz für eine Corvanta-Notizdatei.</translation>
    </message>
    <message>
        <source>The file is not a Corvanta notes file.</source>
        <translation>Die Datei ist keine Corvanta-Notizdatei.</translation>
    </message>
    <message>
        <source>it ends inside the record of entry %1</source>
        <translation>sie endet im Datensatz von Eintrag %1</translation>
    </message>
    <message>
        <source>it ends inside the body length of entry %1</source>
        <translation>sie endet in der Inhaltslänge von Eintrag %1</translation>
    </message>
    <message>
        <source>entry %1 could not be read</source>
        <translation>Eintrag %1 konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source>the body of entry %1 claims %2 bytes but only %3 are left</source>
        <translation>der Inhalt von Eintrag %1 beansprucht %2 Bytes, aber nur %3 sind übrig</translation>
    </message>
    <message>
        <source>the body of entry %1 could not be read</source>
        <translation>der Inhalt von Eintrag %1 konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source>the note &quot;%1&quot; is %2 bytes, more than the %3 bytes (2 GiB less one byte) one note can hold in a notes file</source>
        <translation>die Notiz „%1“ ist %2 Bytes groß, mehr als die %3 Bytes (2 GiB weniger ein Byte), die eine Notiz in einer Notizdatei fassen kann</translation>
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
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>PasswordDialogs</name>
    <message>
        <source>Strength: weak. A longer password is far harder to guess.</source>
        <translation>Stärke: schwach. Ein längeres Passwort ist weit schwerer zu erraten.</translation>
    </message>
    <message>
        <source>Strength: fair. A few more words would make it strong.</source>
        <translation>Stärke: mittel. Ein paar Wörter mehr würden es stark machen.</translation>
    </message>
    <message>
        <source>Strength: good.</source>
        <translation>Stärke: gut.</translation>
    </message>
    <message>
        <source>Strength: strong.</source>
        <translation>Stärke: stark.</translation>
    </message>
</context>
<context>
    <name>ProtectedNotes</name>
    <message>
        <source>The file is protected with a password.</source>
        <translation>Die Datei ist mit einem Passwort geschützt.</translation>
    </message>
</context>
<context>
    <name>Protection</name>
    <message>
        <source>There is not enough memory to open the protected file.</source>
        <translation>Zum Öffnen der geschützten Datei ist nicht genug Speicher frei.</translation>
    </message>
    <message>
        <source>The protected file cannot be opened: its header %1, which this program never writes.</source>
        <translation>Die geschützte Datei kann nicht geöffnet werden: ihr Kopf %1, was dieses Programm nie schreibt.</translation>
    </message>
    <message>
        <source>gives the salt %1 bytes instead of %2</source>
        <translation>gibt dem Salz %1 Bytes statt %2</translation>
    </message>
    <message>
        <source>gives the key check %1 bytes instead of %2</source>
        <translation>gibt der Schlüsselprüfung %1 Bytes statt %2</translation>
    </message>
    <message>
        <source>gives the nonce %1 bytes instead of %2</source>
        <translation>gibt der Nonce %1 Bytes statt %2</translation>
    </message>
    <message>
        <source>asks for %1 passes over %2 MiB to derive the key (at most %3 passes over %4 MiB are allowed)</source>
        <translation>verlangt %1 Durchgänge über %2 MiB, um den Schlüssel abzuleiten (erlaubt sind höchstens %3 Durchgänge über %4 MiB)</translation>
    </message>
    <message>
        <source>gives chunks of %1 bytes</source>
        <translation>gibt Stücke von %1 Bytes an</translation>
    </message>
    <message>
        <source>gives a negative length</source>
        <translation>gibt eine negative Länge an</translation>
    </message>
    <message>
        <source>The file is not a protected notes file.</source>
        <translation>Die Datei ist keine geschützte Notizdatei.</translation>
    </message>
    <message>
        <source>The file is protected in a later format (version %1) than this program reads.</source>
        <translation>Die Datei ist in einem neueren Format (Version %1) geschützt, als dieses Programm liest.</translation>
    </message>
    <message>
        <source>The protected file is cut short: it ends at byte %1, inside its header.</source>
        <translation>Die geschützte Datei ist abgeschnitten: sie endet bei Byte %1, in ihrem Kopf.</translation>
    </message>
    <message>
        <source>gives itself %1 bytes instead of %2</source>
        <translation>gibt sich %1 Bytes statt %2</translation>
    </message>
    <message>
        <source>The protected file is cut short: it ends at byte %1.</source>
        <translation>Die geschützte Datei ist abgeschnitten: sie endet bei Byte %1.</translation>
    </message>
    <message>
        <source>The protected file is cut short: it ends at byte %1 of %2.</source>
        <translation>Die geschützte Datei ist abgeschnitten: sie endet bei Byte %1 von %2.</translation>
    </message>
    <message>
        <source>The protected file is damaged at byte %1: it goes on past its end.</source>
        <translation>Die geschützte Datei ist bei Byte %1 beschädigt: sie geht über ihr Ende hinaus.</translation>
    </message>
    <message>
        <source>The password is wrong.</source>
        <translation>Das Passwort ist falsch.</translation>
    </message>
    <message>
        <source>The protected file is damaged in its header.</source>
        <translation>Die geschützte Datei ist in ihrem Kopf beschädigt.</translation>
    </message>
    <message>
        <source>The protected file is damaged at byte %1.</source>
        <translation>Die geschützte Datei ist bei Byte %1 beschädigt.</translation>
    </message>
    <message>
        <source>There is not enough memory to protect the file.</source>
        <translation>Zum Schützen der Datei ist nicht genug Speicher frei.</translation>
    </message>
    <message>
        <source>The notes file came out longer than announced.</source>
        <translation>Die Notizdatei ist länger geworden als angekündigt.</translation>
    </message>
    <message>
        <source>The notes file came out shorter than announced.</source>
        <translation>Die Notizdatei ist kürzer geworden als angekündigt.</translation>
    </message>
</context>
<context>
    <name>RecoveryCopy</name>
    <message>
        <source>The folder %1 could not be made.</source>
        <translation>Der Ordner %1 konnte nicht angelegt werden.</translation>
    </message>
    <message>
        <source>No lock file can be made in the folder %1.</source>
        <translation>Im Ordner %1 kann keine Sperrdatei angelegt werden.</translation>
    </message>
    <message>
        <source>The folder %1 has no free name for another recovery copy.</source>
        <translation>Der Ordner %1 hat keinen freien Namen für eine weitere Wiederherstellungskopie.</translation>
    </message>
</context>
<context>
    <name>SafeFileWriter</name>
    <message>
        <source>%1 is a symbolic link to %2, which does not exist</source>
        <translation>%1 ist ein symbolischer Link auf %2, das es nicht gibt</translation>
    </message>
    <message>
        <source>%1 is a symbolic link to %2, which belongs to another user</source>
        <translation>%1 ist ein symbolischer Link auf %2, das einem anderen Benutzer gehört</translation>
    </message>
    <message>
        <source>The folder %1 does not exist</source>
        <translation>Den Ordner %1 gibt es nicht</translation>
    </message>
    <message>
        <source>%1 is a folder</source>
        <translation>%1 ist ein Ordner</translation>
    </message>
    <message>
        <source>no unused temporary name in the folder</source>
        <translation>kein unbenutzter temporärer Name im Ordner</translation>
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
        <translation>Ihre Notizen, in Ordnung gehalten</translation>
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
        <translation>Aufruf: corvanta [DATEI] [nosplash]

Öffnet die Corvanta-Notizdatei DATEI im Fenster; DATEI muss zuerst kommen.
Ohne sie wird die Notizdatei des letzten Laufs geöffnet, wenn die Einstellung
das verlangt, sonst ein neues Dokument.

Optionen:
  nosplash    irgendwo auf der Befehlszeile: kein Startbild
  --help      diesen Text ausgeben und beenden
  --version   die Version ausgeben und beenden

corvanta-cli liest und exportiert Notizdateien ohne Fenster
(corvanta-cli --help).
</translation>
    </message>
</context>
<context>
    <name>StatusPanels</name>
    <message>
        <source>No NoteBooks</source>
        <translation>Keine Notizbücher</translation>
    </message>
    <message>
        <source>1 NoteBook</source>
        <translation>1 Notizbuch</translation>
    </message>
    <message>
        <source>%1 NoteBooks</source>
        <translation>%1 Notizbücher</translation>
    </message>
    <message>
        <source>Zero Notes</source>
        <translation>Keine Notizen</translation>
    </message>
    <message>
        <source>1 Note</source>
        <translation>1 Notiz</translation>
    </message>
    <message>
        <source>%1 Notes</source>
        <translation>%1 Notizen</translation>
    </message>
</context>
<context>
    <name>TDynaMess</name>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Bestätigung</translation>
    </message>
</context>
<context>
    <name>TableDialogs</name>
    <message>
        <source>Insert table</source>
        <translation>Tabelle einfügen</translation>
    </message>
    <message>
        <source>&amp;Rows:</source>
        <translation>&amp;Zeilen:</translation>
    </message>
    <message>
        <source>&amp;Columns:</source>
        <translation>&amp;Spalten:</translation>
    </message>
    <message>
        <source>Column widths</source>
        <translation>Spaltenbreiten</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source> pixels</source>
        <translation> Pixel</translation>
    </message>
    <message>
        <source>Column %1:</source>
        <translation>Spalte %1:</translation>
    </message>
</context>
<context>
    <name>TextBackup</name>
    <message>
        <source>The text version %1 could not be written: %2</source>
        <translation>Die Textfassung %1 konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>The text version was not written: the folder %1 does not exist.</source>
        <translation>Die Textfassung wurde nicht geschrieben: den Ordner %1 gibt es nicht.</translation>
    </message>
    <message>
        <source>The text version %1 was not written: %2</source>
        <translation>Die Textfassung %1 wurde nicht geschrieben: %2</translation>
    </message>
    <message>
        <source>it would take the place of %1.</source>
        <translation>sie würde den Platz von %1 einnehmen.</translation>
    </message>
    <message>
        <source>a file of that name that is not a text version made by Corvanta is there, and it was left as it is.</source>
        <translation>dort liegt eine Datei dieses Namens, die keine von Corvanta erstellte Textfassung ist, und sie wurde gelassen, wie sie ist.</translation>
    </message>
    <message>
        <source>a symbolic link of that name is there, and it was left as it is.</source>
        <translation>dort liegt ein symbolischer Link dieses Namens, und er wurde gelassen, wie er ist.</translation>
    </message>
    <message>
        <source>something that is not a file is there by that name.</source>
        <translation>dort liegt unter diesem Namen etwas, das keine Datei ist.</translation>
    </message>
    <message>
        <source>it was not made</source>
        <translation>sie wurde nicht erstellt</translation>
    </message>
</context>
<context>
    <name>TextImport</name>
    <message>
        <source>The file %1 cannot be read: %2.</source>
        <translation>Die Datei %1 kann nicht gelesen werden: %2.</translation>
    </message>
</context>
<context>
    <name>TextVersionWriter</name>
    <message>
        <source>There is not enough memory to write the text version.</source>
        <translation>Zum Schreiben der Textfassung ist nicht genug Speicher frei.</translation>
    </message>
</context>
<context>
    <name>TreeMerge</name>
    <message numerus="yes">
        <source>%n notes changed elsewhere</source>
        <translation>
            <numerusform>%n Notiz anderswo geändert</numerusform>
            <numerusform>%n Notizen anderswo geändert</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1, %n kept as a copy</source>
        <translation>
            <numerusform>%1, %n als Kopie behalten</numerusform>
            <numerusform>%1, %n als Kopien behalten</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 (changed elsewhere, %2)</source>
        <translation>%1 (anderswo geändert, %2)</translation>
    </message>
</context>
<context>
    <name>UserFileRead</name>
    <message>
        <source>one note can hold</source>
        <translation>eine Notiz fassen kann</translation>
    </message>
    <message>
        <source>it is %1 bytes, more than the %2 bytes %3</source>
        <translation>sie ist %1 Bytes groß, mehr als die %2 Bytes, die %3</translation>
    </message>
    <message>
        <source>it is made up by the system as it is read, not a stored file</source>
        <translation>sie wird vom System beim Lesen erzeugt und ist keine gespeicherte Datei</translation>
    </message>
    <message>
        <source>there is not enough memory to read its %1 bytes</source>
        <translation>zum Lesen ihrer %1 Bytes ist nicht genug Speicher frei</translation>
    </message>
</context>
<context>
    <name>WindowsShell</name>
    <message>
        <source>Corvanta Document</source>
        <translation>Corvanta-Dokument</translation>
    </message>
    <message>
        <source>The .qvn file type could not be registered.</source>
        <translation>Der Dateityp .qvn konnte nicht registriert werden.</translation>
    </message>
    <message>
        <source>The start-up entry could not be written.</source>
        <translation>Der Autostart-Eintrag konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Öffnen</translation>
    </message>
</context>
<context>
    <name>cli</name>
    <message>
        <source>%1: good: %2 notebooks, %3 note pages, %4 bytes</source>
        <translation>%1: in Ordnung: %2 Notizbücher, %3 Notizseiten, %4 Bytes</translation>
    </message>
    <message>
        <source>INDEX must be a line number of the tree output, not &quot;%1&quot;</source>
        <translation>INDEX muss eine Zeilennummer der Baumausgabe sein, nicht „%1“</translation>
    </message>
    <message>
        <source>%1 has no node %2</source>
        <translation>%1 hat keinen Knoten %2</translation>
    </message>
    <message>
        <source>node %1 (%2) is a notebook, not a note page</source>
        <translation>Knoten %1 (%2) ist ein Notizbuch, keine Notizseite</translation>
    </message>
    <message>
        <source>the note &quot;%1&quot; cannot be read: %2</source>
        <translation>die Notiz „%1“ kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>FORMAT must be rtf, txt, utf16, html or css-html, not &quot;%1&quot;</source>
        <translation>FORMAT muss rtf, txt, utf16, html oder css-html sein, nicht „%1“</translation>
    </message>
    <message>
        <source>the text version would take the place of %1</source>
        <translation>die Textfassung würde den Platz von %1 einnehmen</translation>
    </message>
    <message>
        <source>There is not enough memory to finish the command.</source>
        <translation>Zum Beenden des Befehls ist nicht genug Speicher frei.</translation>
    </message>
    <message>
        <source>the regular expression takes too long: it was stopped part way</source>
        <translation>der reguläre Ausdruck braucht zu lange: er wurde unterwegs angehalten</translation>
    </message>
    <message>
        <source>Password for %1: </source>
        <translation>Passwort für %1: </translation>
    </message>
    <message>
        <source>the file is already protected with a password</source>
        <translation>die Datei ist schon mit einem Passwort geschützt</translation>
    </message>
    <message>
        <source>the file is not protected with a password</source>
        <translation>die Datei ist nicht mit einem Passwort geschützt</translation>
    </message>
    <message>
        <source>no password came on standard input</source>
        <translation>auf der Standardeingabe kam kein Passwort</translation>
    </message>
    <message>
        <source>the password cannot be asked: there is no terminal (give it with --password-stdin)</source>
        <translation>das Passwort kann nicht abgefragt werden: es gibt kein Terminal (geben Sie es mit --password-stdin an)</translation>
    </message>
    <message>
        <source>New password: </source>
        <translation>Neues Passwort: </translation>
    </message>
    <message>
        <source>the password is empty</source>
        <translation>das Passwort ist leer</translation>
    </message>
    <message>
        <source>The new password again: </source>
        <translation>Das neue Passwort noch einmal: </translation>
    </message>
    <message>
        <source>the two passwords differ</source>
        <translation>die beiden Passwörter sind verschieden</translation>
    </message>
    <message>
        <source>FORMAT must be site, markdown or pdf, not &quot;%1&quot;</source>
        <translation>FORMAT muss site, markdown oder pdf sein, nicht „%1“</translation>
    </message>
    <message>
        <source>node %1 (%2) is a note page, not a notebook</source>
        <translation>Knoten %1 (%2) ist eine Notizseite, kein Notizbuch</translation>
    </message>
    <message>
        <source>kept as a copy: %1</source>
        <translation>als Kopie behalten: %1</translation>
    </message>
    <message>
        <source>(a body that cannot be read: %1)</source>
        <translation>(ein Inhalt, der nicht gelesen werden kann: %1)</translation>
    </message>
    <message>
        <source>%1 replaced in %2</source>
        <translation>%1 ersetzt in %2</translation>
    </message>
    <message numerus="yes">
        <source>%n notes could not be read (left unchanged)</source>
        <translation>
            <numerusform>%n Notiz konnte nicht gelesen werden (unverändert gelassen)</numerusform>
            <numerusform>%n Notizen konnten nicht gelesen werden (unverändert gelassen)</numerusform>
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
        <translation>Aufruf: corvanta-cli BEFEHL FILE [ARGS]

Liest Corvanta-Notizdateien (.qvn), ohne das Programm zu starten.

Befehle:
  tree FILE          eine Zeile je Knoten, in der Reihenfolge, in der das Programm sie zeigt:
                     Tiefe, Art, Aufklapp-Byte, Inhaltslänge, Name (durch Tabulatoren getrennt)
  check FILE         sagen, ob FILE vollständig gelesen wird; eine Übersicht ausgeben
  resave FILE OUT    FILE lesen und mit dem eigenen Schreiber des Programms nach OUT schreiben
  text FILE INDEX    den reinen Text der Notizseite in Zeile INDEX (ab 0) der
                     Baumausgabe ausgeben
  search FILE TEXT [--match-case] [--whole-word] [--regex] [--count]
                     jede Stelle, an der die Notizseiten TEXT enthalten: Baumzeile,
                     Knotenpfad, Absatz, Versatz (durch Tabulatoren getrennt, ab 0);
                     --regex: TEXT ist ein regulärer Ausdruck (nach Art von Perl),
                     in jedem Absatz gesucht; --count: nur die Anzahl
  text-backup FILE OUT
                     die Textfassung des ganzen Dokuments nach OUT schreiben
  export FILE INDEX FORMAT OUT
                     diese Notizseite als FORMAT nach OUT schreiben: rtf, txt (Windows-1252),
                     utf16 (UTF-16 mit Byte-Order-Mark), html oder css-html (HTML mit
                     Stylesheet); die Bilder einer HTML-Seite kommen als img-*.png daneben
  replace FILE FIND REPLACEMENT [--regex] [--match-case] [--whole-word] OUT
                     FILE nach OUT schreiben, wobei jede Stelle mit FIND ersetzt
                     ist; mit --regex stehen \1 bis \9 in REPLACEMENT
                     für den Text der Gruppen, \0 für den ganzen Treffer, \\ für \.
                     Nicht lesbare Notizen bleiben, wie sie sind. OUT darf
                     FILE sein, das dann wie beim Speichern ersetzt wird
  protect FILE OUT   FILE hinter einem neuen Passwort nach OUT schreiben
  unprotect FILE OUT die geschützte FILE als einfache Notizdatei nach OUT schreiben
  export-all FORMAT FILE [INDEX] OUT
                     das ganze Dokument oder das Notizbuch in Zeile INDEX der
                     Baumausgabe als FORMAT schreiben: site (ein Ordner mit index.html),
                     markdown (ein Ordner mit .md-Dateien) oder pdf (eine Datei); OUT darf
                     noch nicht vorhanden sein (ein leerer Ordner schon)
  merge BASE OURS THEIRS OUT
                     die Änderungen von BASE zu OURS und von BASE zu THEIRS
                     in OUT zusammenführen (ein git-Merge-Treiber: merge %O %A %B %A); eine Notiz,
                     die beide an derselben Stelle geändert haben, behält OURS und erhält THEIRS
                     daneben als „NAME (changed elsewhere, DATUM)“
  diff A B           die von A zu B hinzugefügten, entfernten, umbenannten und verschobenen
                     Knoten und die bearbeiteten Notizen mit ihren geänderten Absätzen (auch als
                     Diff-Befehl für git, mit dessen sieben Argumenten)
  outline FILE       der Pfad jedes Knotens, jede Notiz gefolgt von ihrem Text: was git
                     über textconv vergleicht
  import FORMAT SOURCE OUT
                     eine neue Notizdatei OUT schreiben, die ein Notizbuch mit den Notizen
                     von SOURCE enthält: FORMAT ctd (ein CherryTree-XML-Dokument), markdown
                     (ein Ordner mit .md-Dateien, oder eine), html (ein Ordner mit HTML-Dateien,
                     oder eine), ctb (ein CherryTree-SQLite-Dokument) oder text (ein Ordner
                     mit .txt-Dateien und mit Dateien ohne Endung, die UTF-8-Text sind,
                     oder eine); was kein Gegenstück hatte, wird in der Ausgabe aufgeführt
  --version          die Version ausgeben und beenden

Eine geschützte FILE liest jeder Befehl, nachdem ihr Passwort eingegeben wurde (ohne
Anzeige); mit --password-stdin ist die erste Zeile der Standardeingabe das Passwort.

Rückgabewerte:
  0  Erfolg
  1  FILE ist eine beschädigte Notizdatei (abgeschnitten, oder ein Inhalt über ihr Ende hinaus)
  2  FILE fehlt, ist nicht lesbar oder keine Notizdatei, oder es ist nicht
     genug Speicher frei, um sie zu lesen
  3  falsche Argumente
  4  OUT konnte nicht geschrieben werden
  5  search oder replace hat nichts gefunden
  6  FILE ist geschützt, und das Passwort ist falsch oder wurde nicht angegeben
  7  SOURCE konnte nicht importiert werden
merge endet mit 1, wenn Notizen als Kopien behalten wurden, und mit 2 oder mehr bei einem Fehler.
</translation>
    </message>
    <message>
        <source>%1 is already there: an import writes a new notes file</source>
        <translation>%1 ist schon vorhanden: ein Import schreibt eine neue Notizdatei</translation>
    </message>
</context>
<context>
    <name>corvanta::AutoSaver</name>
    <message>
        <source>There is not enough memory to save the notes automatically.</source>
        <translation>Zum automatischen Speichern der Notizen ist nicht genug Speicher frei.</translation>
    </message>
</context>
<context>
    <name>corvanta::ColorPickerButton</name>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>More...</source>
        <translation>Mehr...</translation>
    </message>
</context>
<context>
    <name>corvanta::FindAll</name>
    <message>
        <source>The pattern takes too long: the search stopped at the note where it was given up.</source>
        <translation>Das Muster braucht zu lange: die Suche hielt bei der Notiz an, bei der sie aufgegeben wurde.</translation>
    </message>
    <message numerus="yes">
        <source> %n hits replaced in the note</source>
        <translation>
            <numerusform> %n Treffer in der Notiz ersetzt</numerusform>
            <numerusform> %n Treffer in der Notiz ersetzt</numerusform>
        </translation>
    </message>
    <message>
        <source> Nothing to replace</source>
        <translation> Nichts zu ersetzen</translation>
    </message>
    <message>
        <source>%1 in %2</source>
        <comment>hits in notes</comment>
        <translation>%1 in %2</translation>
    </message>
    <message>
        <source>Replace %1 in %2 with &quot;%3&quot;?</source>
        <translation>%1 in %2 durch „%3“ ersetzen?</translation>
    </message>
    <message numerus="yes">
        <source>%n notes cannot be read and will not be changed.</source>
        <translation>
            <numerusform>%n Notiz kann nicht gelesen werden und wird nicht geändert.</numerusform>
            <numerusform>%n Notizen können nicht gelesen werden und werden nicht geändert.</numerusform>
        </translation>
    </message>
    <message>
        <source> %1 replaced in %2</source>
        <comment>hits in notes</comment>
        <translation> %1 ersetzt in %2</translation>
    </message>
    <message numerus="yes">
        <source>; %n notes could not be read (left unchanged)</source>
        <translation>
            <numerusform>; %n Notiz konnte nicht gelesen werden (unverändert gelassen)</numerusform>
            <numerusform>; %n Notizen konnten nicht gelesen werden (unverändert gelassen)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> Replace all undone in %n notes</source>
        <translation>
            <numerusform> Alles ersetzen in %n Notiz rückgängig gemacht</numerusform>
            <numerusform> Alles ersetzen in %n Notizen rückgängig gemacht</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>; left unchanged: %n notes edited since</source>
        <translation>
            <numerusform>; unverändert gelassen: %n seither bearbeitete Notiz</numerusform>
            <numerusform>; unverändert gelassen: %n seither bearbeitete Notizen</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>corvanta::FindAllModel</name>
    <message>
        <source> - edited since the search</source>
        <translation> - seit der Suche bearbeitet</translation>
    </message>
    <message>
        <source>Name: %1</source>
        <translation>Name: %1</translation>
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
        <translation>In allen Notizen finden</translation>
    </message>
    <message>
        <source>Match case</source>
        <translation>Groß-/Kleinschreibung beachten</translation>
    </message>
    <message>
        <source>Whole word</source>
        <translation>Ganzes Wort</translation>
    </message>
    <message>
        <source>Regular e&amp;xpression</source>
        <translation>Regulärer Aus&amp;druck</translation>
    </message>
    <message>
        <source>Note text</source>
        <translation>Notiztext</translation>
    </message>
    <message>
        <source>Names</source>
        <translation>Namen</translation>
    </message>
    <message>
        <source>The whole document</source>
        <translation>Das ganze Dokument</translation>
    </message>
    <message>
        <source>The focused notebook</source>
        <translation>Das gewählte Notizbuch</translation>
    </message>
    <message>
        <source>Replace with</source>
        <translation>Ersetzen durch</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Ersetzen</translation>
    </message>
    <message>
        <source>Replace all in note</source>
        <translation>Alle in der Notiz ersetzen</translation>
    </message>
    <message>
        <source>Replace a&amp;ll...</source>
        <translation>A&amp;lle ersetzen...</translation>
    </message>
    <message>
        <source>Replace &amp;with:</source>
        <translation>Ersetzen &amp;durch:</translation>
    </message>
</context>
<context>
    <name>corvanta::HelpWindow</name>
    <message>
        <source>Corvanta Help</source>
        <translation>Corvanta-Hilfe</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Vorwärts</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>Inhalt</translation>
    </message>
    <message>
        <source> Search: </source>
        <translation> Suchen: </translation>
    </message>
    <message>
        <source>words to find, then Enter</source>
        <translation>zu findende Wörter, dann Eingabe</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Corvanta Help - </source>
        <translation>Corvanta-Hilfe - </translation>
    </message>
    <message>
        <source>No page holds &quot;%1&quot;.</source>
        <translation>Keine Seite enthält „%1“.</translation>
    </message>
</context>
<context>
    <name>corvanta::ImportDialog</name>
    <message>
        <source>Import notes</source>
        <translation>Notizen importieren</translation>
    </message>
    <message>
        <source>CherryTree document (.ctd)</source>
        <translation>CherryTree-Dokument (.ctd)</translation>
    </message>
    <message>
        <source>Markdown folder</source>
        <translation>Markdown-Ordner</translation>
    </message>
    <message>
        <source>HTML file or folder</source>
        <translation>HTML-Datei oder -Ordner</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>&amp;Durchsuchen...</translation>
    </message>
    <message>
        <source>&amp;Import</source>
        <translation>&amp;Importieren</translation>
    </message>
    <message>
        <source>&amp;Kind of notes:</source>
        <translation>&amp;Art der Notizen:</translation>
    </message>
    <message>
        <source>&amp;From:</source>
        <translation>&amp;Von:</translation>
    </message>
    <message>
        <source>Choose the folder to import</source>
        <translation>Den zu importierenden Ordner wählen</translation>
    </message>
    <message>
        <source>Choose the file to import</source>
        <translation>Die zu importierende Datei wählen</translation>
    </message>
    <message>
        <source>CherryTree documents (*.ctd)</source>
        <translation>CherryTree-Dokumente (*.ctd)</translation>
    </message>
    <message>
        <source>Web pages (*.html *.htm)</source>
        <translation>Webseiten (*.html *.htm)</translation>
    </message>
    <message>
        <source>CherryTree SQLite document (.ctb)</source>
        <translation>CherryTree-SQLite-Dokument (.ctb)</translation>
    </message>
    <message>
        <source>Folder of text files</source>
        <translation>Ordner mit Textdateien</translation>
    </message>
    <message>
        <source>CherryTree SQLite documents (*.ctb)</source>
        <translation>CherryTree-SQLite-Dokumente (*.ctb)</translation>
    </message>
</context>
<context>
    <name>corvanta::NodeInfoPanel</name>
    <message>
        <source>Notes file</source>
        <translation>Notizdatei</translation>
    </message>
    <message>
        <source>Notebook</source>
        <translation>Notizbuch</translation>
    </message>
    <message>
        <source>Your notes, kept in order.</source>
        <translation>Ihre Notizen, in Ordnung gehalten.</translation>
    </message>
    <message>
        <source>Welcome</source>
        <translation>Willkommen</translation>
    </message>
    <message>
        <source>name of the node</source>
        <translation>Name des Knotens</translation>
    </message>
    <message>
        <source>Contains no other NoteBooks</source>
        <translation>Enthält keine anderen Notizbücher</translation>
    </message>
    <message>
        <source>and no Notes.</source>
        <translation>und keine Notizen.</translation>
    </message>
    <message>
        <source>Has been changed recently, so needs saving.</source>
        <translation>Wurde kürzlich geändert und muss gespeichert werden.</translation>
    </message>
    <message>
        <source>To add a new NoteBook, choose &quot;Add a new NoteBook&quot; from the Format main menu.

To add a new Note, choose &quot;Add a new Note page&quot; or press F10.</source>
        <translation>Um ein neues Notizbuch hinzuzufügen, wählen Sie „Neues Notizbuch hinzufügen“ im Hauptmenü Format.

Um eine neue Notiz hinzuzufügen, wählen Sie „Neue Notizseite hinzufügen“ oder drücken Sie F10.</translation>
    </message>
    <message>
        <source>Corvanta version %1
Your notes, never lost.</source>
        <translation>Corvanta Version %1
Ihre Notizen, nie verloren.</translation>
    </message>
</context>
<context>
    <name>corvanta::NoteFinder</name>
    <message>
        <source>Link to a note</source>
        <translation>Link auf eine Notiz</translation>
    </message>
    <message>
        <source>Type part of the note&apos;s name:</source>
        <translation>Geben Sie einen Teil des Notiznamens ein:</translation>
    </message>
</context>
<context>
    <name>corvanta::NotePane</name>
    <message>
        <source>There is not enough memory to show this note page. It is kept unchanged.</source>
        <translation>Zum Anzeigen dieser Notizseite ist nicht genug Speicher frei. Sie bleibt unverändert.</translation>
    </message>
    <message>
        <source>This note page cannot be shown: its content is damaged or was made by a newer version of Corvanta (%1). It is kept unchanged.</source>
        <translation>Diese Notizseite kann nicht angezeigt werden: ihr Inhalt ist beschädigt oder stammt von einer neueren Version von Corvanta (%1). Sie bleibt unverändert.</translation>
    </message>
    <message>
        <source>Linked from: %1</source>
        <translation>Verlinkt von: %1</translation>
    </message>
</context>
<context>
    <name>corvanta::NotesFileController</name>
    <message>
        <source> No recovery copy could be written, Corvanta keeps trying: </source>
        <translation> Es konnte keine Wiederherstellungskopie geschrieben werden, Corvanta versucht es weiter: </translation>
    </message>
    <message>
        <source>Do you want to save changes to </source>
        <translation>Möchten Sie die Änderungen speichern in </translation>
    </message>
    <message>
        <source>Open a Corvanta file</source>
        <translation>Eine Corvanta-Datei öffnen</translation>
    </message>
    <message>
        <source>The open document stays as it was.</source>
        <translation>Das geöffnete Dokument bleibt, wie es war.</translation>
    </message>
    <message>
        <source>%1 is damaged and cannot be opened as it is.
%2

Do you want to open the part that could be read as a new untitled document?</source>
        <translation>%1 ist beschädigt und kann so nicht geöffnet werden.
%2

Möchten Sie den lesbaren Teil als neues, unbenanntes Dokument öffnen?</translation>
    </message>
    <message>
        <source>%1 is not a Corvanta notes file. %2</source>
        <translation>%1 ist keine Corvanta-Notizdatei. %2</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>

Yes replaces that version with your notes.
No saves your notes under another name.
Cancel saves nothing.</source>
        <translation>

Ja ersetzt diese Fassung durch Ihre Notizen.
Nein speichert Ihre Notizen unter einem anderen Namen.
Abbrechen speichert nichts.</translation>
    </message>
    <message>
        <source>.

Nothing was saved: the previous file is unchanged and your changes are still open. Make that note smaller (move pictures or text into other notes) and save again.</source>
        <translation>.

Es wurde nichts gespeichert: die bisherige Datei ist unverändert und Ihre Änderungen sind noch offen. Verkleinern Sie diese Notiz (verschieben Sie Bilder oder Text in andere Notizen) und speichern Sie erneut.</translation>
    </message>
    <message>
        <source>

The previous file is unchanged and your changes are still open; save them somewhere else.</source>
        <translation>

Die bisherige Datei ist unverändert und Ihre Änderungen sind noch offen; speichern Sie sie anderswo.</translation>
    </message>
    <message>
        <source>The notes were saved, but the previous version could not be kept as %1.</source>
        <translation>Die Notizen wurden gespeichert, aber die vorige Fassung konnte nicht als %1 behalten werden.</translation>
    </message>
    <message>
        <source> (copy %1 of the %2 left of this file, newest first)</source>
        <translation> (Kopie %1 der %2 von dieser Datei übrigen, die neueste zuerst)</translation>
    </message>
    <message>
        <source>

The notes file has been changed since the copy was made.</source>
        <translation>

Die Notizdatei wurde geändert, seit die Kopie angelegt wurde.</translation>
    </message>
    <message>
        <source>Corvanta kept a recovery copy of %1 with changes that were not saved, made %2%3.%4

Yes opens the recovery copy; you then decide whether to save it over the file.
No opens the file as it was saved and keeps the copy for later; so do Cancel and closing this question.
&quot;Delete the recovery copy&quot; deletes it, once you have confirmed it.</source>
        <translation>Corvanta hat eine Wiederherstellungskopie von %1 mit nicht gespeicherten Änderungen behalten, angelegt %2%3.%4

Ja öffnet die Wiederherstellungskopie; Sie entscheiden dann, ob Sie sie über die Datei speichern.
Nein öffnet die Datei so, wie sie gespeichert wurde, und behält die Kopie für später; ebenso Abbrechen und das Schließen dieser Frage.
„Wiederherstellungskopie löschen“ löscht sie, nachdem Sie es bestätigt haben.</translation>
    </message>
    <message>
        <source>Delete the recovery copy</source>
        <translation>Wiederherstellungskopie löschen</translation>
    </message>
    <message>
        <source>Do you want to delete the recovery copy of %1 made %2?

The changes in it that were never saved will be lost for good.</source>
        <translation>Möchten Sie die Wiederherstellungskopie von %1 löschen, angelegt %2?

Die darin enthaltenen, nie gespeicherten Änderungen gehen endgültig verloren.</translation>
    </message>
    <message>
        <source>The recovery copy could not be read: %1 It is kept.</source>
        <translation>Die Wiederherstellungskopie konnte nicht gelesen werden: %1 Sie bleibt erhalten.</translation>
    </message>
    <message>
        <source>The text version is written beside the notes file. Save the notes first.</source>
        <translation>Die Textfassung wird neben die Notizdatei geschrieben. Speichern Sie zuerst die Notizen.</translation>
    </message>
    <message>
        <source>Writing the text version of your notes...</source>
        <translation>Die Textfassung Ihrer Notizen wird geschrieben...</translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <translation>Textdateien (*.txt)</translation>
    </message>
    <message>
        <source>

No note page was added.</source>
        <translation>

Es wurde keine Notizseite hinzugefügt.</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the notebook, </source>
        <translation>Möchten Sie das Notizbuch wirklich löschen: </translation>
    </message>
    <message>
        <source>Are you sure you want to delete the note, </source>
        <translation>Möchten Sie die Notiz wirklich löschen: </translation>
    </message>
    <message>
        <source>Searching your notes for &quot;%1&quot;...</source>
        <translation>Ihre Notizen werden nach „%1“ durchsucht...</translation>
    </message>
    <message>
        <source> Search cancelled</source>
        <translation> Suche abgebrochen</translation>
    </message>
    <message>
        <source> &quot;%1&quot; not found</source>
        <translation> „%1“ nicht gefunden</translation>
    </message>
    <message>
        <source>%1 is damaged and cannot be opened: nothing in it could be read.
%2

%3</source>
        <translation>%1 ist beschädigt und kann nicht geöffnet werden: nichts darin konnte gelesen werden.
%2

%3</translation>
    </message>
    <message>
        <source>Link to a web address</source>
        <translation>Link auf eine Webadresse</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a web address. An address starts with its kind, such as https://, http://, mailto: or file://, or with www.</source>
        <translation>„%1“ ist keine Webadresse. Eine Adresse beginnt mit ihrer Art, etwa https://, http://, mailto: oder file://, oder mit www.</translation>
    </message>
    <message>
        <source>Link to a note</source>
        <translation>Link auf eine Notiz</translation>
    </message>
    <message>
        <source>The note &quot;%1&quot; cannot be linked to: its content cannot be read.</source>
        <translation>Auf die Notiz „%1“ kann nicht verlinkt werden: ihr Inhalt kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Open a link</source>
        <translation>Einen Link öffnen</translation>
    </message>
    <message>
        <source>Corvanta opens only web, mail and file addresses, not &quot;%1&quot;.</source>
        <translation>Corvanta öffnet nur Web-, Mail- und Dateiadressen, nicht „%1“.</translation>
    </message>
    <message>
        <source>Open the file &quot;%1&quot;?

Opening a file can run it: open only files you trust.</source>
        <translation>Die Datei „%1“ öffnen?

Eine Datei zu öffnen kann sie ausführen: öffnen Sie nur Dateien, denen Sie vertrauen.</translation>
    </message>
    <message>
        <source>The note this link leads to no longer exists: it was deleted.

Remove the link?</source>
        <translation>Die Notiz, zu der dieser Link führt, gibt es nicht mehr: sie wurde gelöscht.

Den Link entfernen?</translation>
    </message>
    <message>
        <source>Link to the note %1 (Ctrl+click to go there)</source>
        <translation>Link auf die Notiz %1 (Strg+Klick, um dorthin zu gehen)</translation>
    </message>
    <message>
        <source>Link to a note that no longer exists</source>
        <translation>Link auf eine Notiz, die es nicht mehr gibt</translation>
    </message>
    <message>
        <source>
The file was not changed.

Do you want to save your notes under another name?</source>
        <translation>
Die Datei wurde nicht geändert.

Möchten Sie Ihre Notizen unter einem anderen Namen speichern?</translation>
    </message>
    <message>
        <source> The text version was written to %1.</source>
        <translation> Die Textfassung wurde nach %1 geschrieben.</translation>
    </message>
    <message>
        <source>%1 no longer exists. It is taken off the list of recent files.</source>
        <translation>%1 gibt es nicht mehr. Die Datei wird aus der Liste der zuletzt geöffneten Dateien genommen.</translation>
    </message>
    <message>
        <source>%1 is protected with a password.

Type its password to open it.</source>
        <translation>%1 ist mit einem Passwort geschützt.

Geben Sie das Passwort ein, um sie zu öffnen.</translation>
    </message>
    <message>
        <source>There is not enough memory for the password.</source>
        <translation>Für das Passwort ist nicht genug Speicher frei.</translation>
    </message>
    <message>
        <source>%1 cannot be opened: %2</source>
        <translation>%1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>The password is wrong.

%1 is protected with a password. Type its password to open it, or Cancel to leave it closed.</source>
        <translation>Das Passwort ist falsch.

%1 ist mit einem Passwort geschützt. Geben Sie das Passwort ein, um sie zu öffnen, oder Abbrechen, um sie geschlossen zu lassen.</translation>
    </message>
    <message>
        <source>The current password is wrong. The password was not changed.</source>
        <translation>Das aktuelle Passwort ist falsch. Das Passwort wurde nicht geändert.</translation>
    </message>
    <message>
        <source> The password is removed: the file is saved unprotected from the next save on.</source>
        <translation> Das Passwort ist entfernt: die Datei wird ab dem nächsten Speichern ungeschützt gespeichert.</translation>
    </message>
    <message>
        <source>There is not enough memory to protect the file. Nothing was changed.</source>
        <translation>Zum Schützen der Datei ist nicht genug Speicher frei. Es wurde nichts geändert.</translation>
    </message>
    <message>
        <source> The file is protected with the new password from the next save on.</source>
        <translation> Die Datei ist ab dem nächsten Speichern mit dem neuen Passwort geschützt.</translation>
    </message>
    <message>
        <source>This notes file is protected with a password, but what is exported or printed is not: anyone who finds it can read it.

Do you want to export and print from this file anyway? You will not be asked again until Corvanta is closed.</source>
        <translation>Diese Notizdatei ist mit einem Passwort geschützt, aber was exportiert oder gedruckt wird, ist es nicht: jeder, der es findet, kann es lesen.

Möchten Sie aus dieser Datei trotzdem exportieren und drucken? Sie werden erst wieder gefragt, wenn Corvanta geschlossen wurde.</translation>
    </message>
    <message>
        <source>This notes file is protected with a password, but its text version is a plain text file that anyone who finds it can read.

Do you want to write text versions of this file anyway? You will be told each time where it went.</source>
        <translation>Diese Notizdatei ist mit einem Passwort geschützt, aber ihre Textfassung ist eine einfache Textdatei, die jeder lesen kann, der sie findet.

Möchten Sie trotzdem Textfassungen dieser Datei schreiben? Ihnen wird jedes Mal gesagt, wohin sie geschrieben wurde.</translation>
    </message>
    <message>
        <source>The unprotected text version of your notes is %1.</source>
        <translation>Die ungeschützte Textfassung Ihrer Notizen ist %1.</translation>
    </message>
    <message>
        <source>Only notes protected with a password can be locked. Set a password with File &gt; Protect with a password first.</source>
        <translation>Nur Notizen, die mit einem Passwort geschützt sind, können gesperrt werden. Legen Sie zuerst mit Datei &gt; Mit einem Passwort schützen ein Passwort fest.</translation>
    </message>
    <message>
        <source>The notes are locked.

Type the password of %1 to show them again.</source>
        <translation>Die Notizen sind gesperrt.

Geben Sie das Passwort von %1 ein, um sie wieder anzuzeigen.</translation>
    </message>
    <message>
        <source>The password is wrong.

The notes are locked. Type the password of %1 to show them again.</source>
        <translation>Das Passwort ist falsch.

Die Notizen sind gesperrt. Geben Sie das Passwort von %1 ein, um sie wieder anzuzeigen.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a program or a script: opening it may run it, with everything you may do on this computer.

Open it only if you trust where it came from. Open it?</source>
        <translation>„%1“ ist ein Programm oder ein Skript: es zu öffnen kann es ausführen, mit allem, was Sie auf diesem Computer dürfen.

Öffnen Sie es nur, wenn Sie seiner Herkunft vertrauen. Öffnen?</translation>
    </message>
    <message>
        <source>Open attachment</source>
        <translation>Anhang öffnen</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be written to a temporary folder to be opened: %2</source>
        <translation>„%1“ konnte zum Öffnen nicht in einen temporären Ordner geschrieben werden: %2</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Save attachment as</source>
        <translation>Anhang speichern unter</translation>
    </message>
    <message>
        <source>%1 could not be written: %2</source>
        <translation>%1 konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Export only the notebook &quot;%1&quot;? (No exports the whole document.)</source>
        <translation>Nur das Notizbuch „%1“ exportieren? (Nein exportiert das ganze Dokument.)</translation>
    </message>
    <message>
        <source>Export all</source>
        <translation>Alles exportieren</translation>
    </message>
    <message>
        <source>%1 is already there. Do you want to replace it?</source>
        <translation>%1 ist schon vorhanden. Möchten Sie es ersetzen?</translation>
    </message>
    <message>
        <source>Exporting your notes...</source>
        <translation>Ihre Notizen werden exportiert...</translation>
    </message>
    <message>
        <source>%1 is no longer there: it was deleted, or its folder renamed. Your notes are still open; save them where you want to keep them.</source>
        <translation>%1 ist nicht mehr da: es wurde gelöscht oder sein Ordner umbenannt. Ihre Notizen sind noch offen; speichern Sie sie dort, wo Sie sie behalten möchten.</translation>
    </message>
    <message>
        <source>%1 was changed by another program and can no longer be read (%2). Your notes here are kept as they are.</source>
        <translation>%1 wurde von einem anderen Programm geändert und kann nicht mehr gelesen werden (%2). Ihre Notizen hier bleiben, wie sie sind.</translation>
    </message>
    <message>
        <source>%1 was changed by another program and has been reloaded.</source>
        <translation>%1 wurde von einem anderen Programm geändert und neu geladen.</translation>
    </message>
    <message>
        <source>%1 was changed by another program: %2. Both versions are merged here; save to keep the result.</source>
        <translation>%1 wurde von einem anderen Programm geändert: %2. Beide Fassungen sind hier zusammengeführt; speichern Sie, um das Ergebnis zu behalten.</translation>
    </message>
    <message>
        <source>A sync service left a conflicting copy of this notes file beside it:
%1

Do you want to merge it into the open document? Nothing of either is lost; the copy is then moved to the trash.</source>
        <translation>Ein Synchronisierungsdienst hat neben dieser Notizdatei eine widersprüchliche Kopie hinterlassen:
%1

Möchten Sie sie in das geöffnete Dokument zusammenführen? Von beiden geht nichts verloren; die Kopie wird danach in den Papierkorb verschoben.</translation>
    </message>
    <message>
        <source>%1 cannot be merged: %2. It is left where it is.</source>
        <translation>%1 kann nicht zusammengeführt werden: %2. Es bleibt, wo es ist.</translation>
    </message>
    <message>
        <source>The conflicting copy %1 is merged (%2) and was moved to the trash; save to keep the result.</source>
        <translation>Die widersprüchliche Kopie %1 ist zusammengeführt (%2) und wurde in den Papierkorb verschoben; speichern Sie, um das Ergebnis zu behalten.</translation>
    </message>
    <message>
        <source>The conflicting copy %1 is merged (%2) but could not be moved to the trash; it is left where it is. Save to keep the result.</source>
        <translation>Die widersprüchliche Kopie %1 ist zusammengeführt (%2), konnte aber nicht in den Papierkorb verschoben werden; sie bleibt, wo sie ist. Speichern Sie, um das Ergebnis zu behalten.</translation>
    </message>
    <message>
        <source>%1 was changed by another program: %2. Both versions are merged and saved.</source>
        <translation>%1 wurde von einem anderen Programm geändert: %2. Beide Fassungen sind zusammengeführt und gespeichert.</translation>
    </message>
    <message>
        <source>A table cannot be put inside another table.</source>
        <translation>Eine Tabelle kann nicht in eine andere Tabelle gesetzt werden.</translation>
    </message>
    <message>
        <source>Importing %1...</source>
        <translation>%1 wird importiert...</translation>
    </message>
    <message>
        <source>

Nothing was imported.</source>
        <translation>

Es wurde nichts importiert.</translation>
    </message>
    <message>
        <source>The notes were imported into the notebook &quot;%1&quot;. Some of what they held has no counterpart here:

%2</source>
        <translation>Die Notizen wurden in das Notizbuch „%1“ importiert. Manches, was sie enthielten, hat hier kein Gegenstück:

%2</translation>
    </message>
    <message>
        <source> The unprotected backup %1 was removed.</source>
        <translation> Die ungeschützte Sicherung %1 wurde entfernt.</translation>
    </message>
    <message>
        <source>The unprotected backup %1 could not be removed: delete it yourself.</source>
        <translation>Die ungeschützte Sicherung %1 konnte nicht entfernt werden: löschen Sie sie selbst.</translation>
    </message>
    <message>
        <source> The notes could not be saved automatically; Corvanta tries again: </source>
        <translation> Die Notizen konnten nicht automatisch gespeichert werden; Corvanta versucht es erneut: </translation>
    </message>
    <message>
        <source>Earlier versions are kept of a notes file as it is saved; this document has never been saved.</source>
        <translation>Frühere Fassungen werden von einer Notizdatei beim Speichern behalten; dieses Dokument wurde noch nie gespeichert.</translation>
    </message>
    <message>
        <source>No earlier version of %1 has been kept yet. A version is kept each time the file is saved, as many as the settings say.</source>
        <translation>Von %1 wurde noch keine frühere Fassung behalten. Bei jedem Speichern wird eine Fassung behalten, so viele, wie die Einstellungen sagen.</translation>
    </message>
    <message>
        <source>The earlier version could not be read: %1</source>
        <translation>Die frühere Fassung konnte nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source> The version of %1 saved %2 is open as a new untitled document.</source>
        <translation> Die Fassung von %1, gespeichert %2, ist als neues, unbenanntes Dokument geöffnet.</translation>
    </message>
    <message>
        <source>%1 was changed by another program and now has another password. Your notes here are kept as they are.</source>
        <translation>%1 wurde von einem anderen Programm geändert und hat jetzt ein anderes Passwort. Ihre Notizen hier bleiben, wie sie sind.</translation>
    </message>
    <message>
        <source>nothing in it was new</source>
        <translation>nichts darin war neu</translation>
    </message>
    <message numerus="yes">
        <source> %n notes exported to %1</source>
        <translation>
            <numerusform> %n Notiz nach %1 exportiert</numerusform>
            <numerusform> %n Notizen nach %1 exportiert</numerusform>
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
        <translation>Passwort</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
</context>
<context>
    <name>corvanta::PasswordChangeDialog</name>
    <message>
        <source>Protect with a password</source>
        <translation>Mit einem Passwort schützen</translation>
    </message>
    <message>
        <source>The notes file is encrypted with this password when it is saved. Without the password nobody can read it, you included: there is no way to get it back if it is forgotten.</source>
        <translation>Die Notizdatei wird beim Speichern mit diesem Passwort verschlüsselt. Ohne das Passwort kann niemand sie lesen, auch Sie nicht: ein vergessenes Passwort lässt sich nicht zurückholen.</translation>
    </message>
    <message>
        <source>&amp;Current password:</source>
        <translation>&amp;Aktuelles Passwort:</translation>
    </message>
    <message>
        <source>&amp;New password:</source>
        <translation>&amp;Neues Passwort:</translation>
    </message>
    <message>
        <source>New password &amp;again:</source>
        <translation>Neues Passwort &amp;wiederholen:</translation>
    </message>
    <message>
        <source>&amp;Remove the password: save the file unprotected</source>
        <translation>Passwort &amp;entfernen: die Datei ungeschützt speichern</translation>
    </message>
    <message>
        <source>The two new passwords differ.</source>
        <translation>Die beiden neuen Passwörter sind verschieden.</translation>
    </message>
</context>
<context>
    <name>corvanta::PictureObject</name>
    <message>
        <source>This picture (%1 x %2 pixels) is too large to show. It is kept in the note as it is.</source>
        <translation>Dieses Bild (%1 x %2 Pixel) ist zu groß zum Anzeigen. Es bleibt in der Notiz, wie es ist.</translation>
    </message>
    <message>
        <source>This picture is not shown while the pictures beside it are: together they would take more than %1 MB of memory.</source>
        <translation>Dieses Bild wird nicht angezeigt, solange die Bilder daneben es werden: zusammen bräuchten sie mehr als %1 MB Speicher.</translation>
    </message>
</context>
<context>
    <name>corvanta::PictureSizeDialog</name>
    <message>
        <source>Picture size</source>
        <translation>Bildgröße</translation>
    </message>
    <message>
        <source>&amp;Width:</source>
        <translation>&amp;Breite:</translation>
    </message>
    <message>
        <source>&amp;Height:</source>
        <translation>&amp;Höhe:</translation>
    </message>
    <message>
        <source>&amp;Keep proportions</source>
        <translation>&amp;Seitenverhältnis beibehalten</translation>
    </message>
</context>
<context>
    <name>corvanta::RecoveryKeeper</name>
    <message>
        <source>There is not enough memory to write the recovery copy.</source>
        <translation>Zum Schreiben der Wiederherstellungskopie ist nicht genug Speicher frei.</translation>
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
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>corvanta::TMainForm</name>
    <message>
        <source>%1 / untitled.qvn</source>
        <translation>%1 / unbenannt.qvn</translation>
    </message>
    <message>
        <source>Notes kept in order, never lost</source>
        <translation>Notizen in Ordnung gehalten, nie verloren</translation>
    </message>
    <message>
        <source>Font size</source>
        <translation>Schriftgröße</translation>
    </message>
    <message>
        <source>Font colour</source>
        <translation>Schriftfarbe</translation>
    </message>
    <message>
        <source>%1 is damaged and was not opened. %2</source>
        <translation>%1 ist beschädigt und wurde nicht geöffnet. %2</translation>
    </message>
    <message>
        <source>The settings could not be saved in %1.</source>
        <translation>Die Einstellungen konnten nicht in %1 gespeichert werden.</translation>
    </message>
    <message>
        <source>%1 / %2</source>
        <translation>%1 / %2</translation>
    </message>
    <message>
        <source> Opening %1...</source>
        <translation> %1 wird geöffnet...</translation>
    </message>
    <message>
        <source> Modified</source>
        <translation> Geändert</translation>
    </message>
    <message>
        <source>Paragraph kind</source>
        <translation>Absatzart</translation>
    </message>
    <message>
        <source>Normal text</source>
        <translation>Normaler Text</translation>
    </message>
    <message>
        <source>Heading 1</source>
        <translation>Überschrift 1</translation>
    </message>
    <message>
        <source>Heading 2</source>
        <translation>Überschrift 2</translation>
    </message>
    <message>
        <source>Heading 3</source>
        <translation>Überschrift 3</translation>
    </message>
    <message>
        <source>Ticked items of the note&apos;s check lists</source>
        <translation>Abgehakte Einträge der Checklisten der Notiz</translation>
    </message>
    <message>
        <source>%1 of %2 done</source>
        <translation>%1 von %2 erledigt</translation>
    </message>
    <message>
        <source>No recent files</source>
        <translation>Keine zuletzt geöffneten Dateien</translation>
    </message>
    <message>
        <source>Words and characters of the note, or of the selection</source>
        <translation>Wörter und Zeichen der Notiz oder der Auswahl</translation>
    </message>
    <message>
        <source>1 word</source>
        <translation>1 Wort</translation>
    </message>
    <message>
        <source>%1 words</source>
        <translation>%1 Wörter</translation>
    </message>
    <message>
        <source>1 character</source>
        <translation>1 Zeichen</translation>
    </message>
    <message>
        <source>%1 characters</source>
        <translation>%1 Zeichen</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>Selected: %1 (of %2)</source>
        <translation>Ausgewählt: %1 (von %2)</translation>
    </message>
    <message>
        <source>Find all</source>
        <translation>Alle finden</translation>
    </message>
    <message>
        <source> (protected)</source>
        <translation> (geschützt)</translation>
    </message>
    <message>
        <source>Language of the code block</source>
        <translation>Sprache des Codeblocks</translation>
    </message>
    <message>
        <source>No language</source>
        <translation>Keine Sprache</translation>
    </message>
    <message>
        <source> The texts will be in the language chosen the next time Corvanta starts.</source>
        <translation> Die Texte erscheinen beim nächsten Start von Corvanta in der gewählten Sprache.</translation>
    </message>
    <message>
        <source>No spelling dictionary for %1 was found; words in it are not checked.</source>
        <translation>Für %1 wurde kein Rechtschreibwörterbuch gefunden; Wörter darin werden nicht geprüft.</translation>
    </message>
    <message>
        <source>No suggestions</source>
        <translation>Keine Vorschläge</translation>
    </message>
    <message>
        <source>Add to dictionary</source>
        <translation>Zum Wörterbuch hinzufügen</translation>
    </message>
    <message>
        <source>The word could not be added to your dictionary: %1</source>
        <translation>Das Wort konnte nicht zu Ihrem Wörterbuch hinzugefügt werden: %1</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignorieren</translation>
    </message>
    <message>
        <source> (not saved automatically)</source>
        <translation> (nicht automatisch gespeichert)</translation>
    </message>
    <message>
        <source> (saved automatically at %1)</source>
        <translation> (automatisch gespeichert um %1)</translation>
    </message>
</context>
<context>
    <name>corvanta::TSearchForm</name>
    <message>
        <source>%1 / Text Search</source>
        <translation>%1 / Textsuche</translation>
    </message>
    <message>
        <source>Enter the text to search for in the box below then press the Search button to start the search</source>
        <translation>Geben Sie den zu suchenden Text in das Feld unten ein und drücken Sie dann die Schaltfläche Suchen, um die Suche zu beginnen</translation>
    </message>
    <message>
        <source>Search for</source>
        <translation>Suchen nach</translation>
    </message>
    <message>
        <source>Case sensitive</source>
        <translation>Groß-/Kleinschreibung beachten</translation>
    </message>
    <message>
        <source>Whole word only</source>
        <translation>Nur ganze Wörter</translation>
    </message>
    <message>
        <source>Start from the current note</source>
        <translation>Bei der aktuellen Notiz beginnen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>corvanta::TSettingsForm</name>
    <message>
        <source>%1 / Settings</source>
        <translation>%1 / Einstellungen</translation>
    </message>
    <message>
        <source>Choose a directory to store the files in</source>
        <translation>Einen Ordner für die Dateien wählen</translation>
    </message>
    <message>
        <source>Show mouse tooltips</source>
        <translation>Maus-Tooltips anzeigen</translation>
    </message>
    <message>
        <source>Load at startup</source>
        <translation>Beim Start laden</translation>
    </message>
    <message>
        <source>Minimize to the system tray</source>
        <translation>In den Infobereich minimieren</translation>
    </message>
    <message>
        <source>Start minimized</source>
        <translation>Minimiert starten</translation>
    </message>
    <message>
        <source>Always on top</source>
        <translation>Immer im Vordergrund</translation>
    </message>
    <message>
        <source>Associate .qvn files with Corvanta</source>
        <translation>.qvn-Dateien mit Corvanta verknüpfen</translation>
    </message>
    <message>
        <source>Start with the last Corvanta file</source>
        <translation>Mit der letzten Corvanta-Datei starten</translation>
    </message>
    <message>
        <source>Create a .bak file before saving</source>
        <translation>Vor dem Speichern eine .bak-Datei anlegen</translation>
    </message>
    <message>
        <source>Export a .txt file after saving, in:</source>
        <translation>Nach dem Speichern eine .txt-Datei exportieren, in:</translation>
    </message>
    <message>
        <source>the notes file&apos;s folder</source>
        <translation>dem Ordner der Notizdatei</translation>
    </message>
    <message>
        <source>Warning: txt files can be slow and cannot be reloaded into Corvanta</source>
        <translation>Warnung: txt-Dateien können langsam sein und lassen sich nicht wieder in Corvanta laden</translation>
    </message>
    <message>
        <source>Number of characters for tab</source>
        <translation>Anzahl der Zeichen für Tab</translation>
    </message>
    <message>
        <source>Keep a recovery copy of unsaved changes</source>
        <translation>Eine Wiederherstellungskopie ungespeicherter Änderungen behalten</translation>
    </message>
    <message>
        <source>Seconds between recovery copies</source>
        <translation>Sekunden zwischen Wiederherstellungskopien</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Make typed web addresses links</source>
        <translation>Eingetippte Webadressen zu Links machen</translation>
    </message>
    <message>
        <source>Strike through ticked check-list items</source>
        <translation>Abgehakte Checklisteneinträge durchstreichen</translation>
    </message>
    <message>
        <source>Start a list when a paragraph begins with *, -, 1., a., A., i. or I. and a space</source>
        <translation>Eine Liste beginnen, wenn ein Absatz mit *, -, 1., a., A., i. oder I. und einem Leerzeichen beginnt</translation>
    </message>
    <message>
        <source>Minutes idle before notes behind a password lock (0: never)</source>
        <translation>Minuten ohne Eingabe, bis Notizen hinter einem Passwort gesperrt werden (0: nie)</translation>
    </message>
    <message>
        <source>Tab in a code block inserts a tab, not spaces</source>
        <translation>Tab in einem Codeblock fügt einen Tabulator ein, keine Leerzeichen</translation>
    </message>
    <message>
        <source>Keep my own order of notebooks and notes</source>
        <translation>Meine eigene Reihenfolge der Notizbücher und Notizen behalten</translation>
    </message>
    <message>
        <source>Check spelling as you type</source>
        <translation>Rechtschreibung beim Tippen prüfen</translation>
    </message>
    <message>
        <source>the system&apos;s</source>
        <translation>die des Systems</translation>
    </message>
    <message>
        <source>Dictionary names separated by commas, such as en_US, de_DE</source>
        <translation>Namen der Wörterbücher, durch Kommas getrennt, etwa en_US, de_DE</translation>
    </message>
    <message>
        <source>Spelling languages</source>
        <translation>Sprachen der Rechtschreibung</translation>
    </message>
    <message>
        <source>Save the notes file automatically</source>
        <translation>Die Notizdatei automatisch speichern</translation>
    </message>
    <message>
        <source>Minutes between automatic saves</source>
        <translation>Minuten zwischen automatischen Speicherungen</translation>
    </message>
    <message>
        <source>Also save when Corvanta loses the focus</source>
        <translation>Auch speichern, wenn Corvanta den Fokus verliert</translation>
    </message>
    <message>
        <source>Earlier versions kept of each file (0: none)</source>
        <translation>Behaltene frühere Fassungen jeder Datei (0: keine)</translation>
    </message>
</context>
<context>
    <name>corvanta::TfAbout</name>
    <message>
        <source>Corvanta - About</source>
        <translation>Corvanta - Über</translation>
    </message>
    <message>
        <source>Corvanta  v.</source>
        <translation>Corvanta  v.</translation>
    </message>
    <message>
        <source>Copyright © %1. All rights reserved.</source>
        <translation>Copyright © %1. Alle Rechte vorbehalten.</translation>
    </message>
    <message>
        <source>Corvanta is made and sold by %1 Software.</source>
        <translation>Corvanta wird von %1 Software hergestellt und vertrieben.</translation>
    </message>
    <message>
        <source>Visit the %1 website</source>
        <translation>Die Website von %1 besuchen</translation>
    </message>
    <message>
        <source>This program is protected by copyright law
and international treaties. Copying it or
passing it on, in whole or in part, without
the permission of the rights holder is not
allowed and may lead to civil and criminal
penalties as far as the law allows.</source>
        <translation>Dieses Programm ist durch das Urheberrecht
und internationale Verträge geschützt. Es ganz
oder in Teilen ohne Erlaubnis des Rechteinhabers
zu kopieren oder weiterzugeben ist nicht erlaubt
und kann zivil- und strafrechtlich verfolgt
werden, soweit das Gesetz es erlaubt.</translation>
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
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimieren</translation>
    </message>
    <message>
        <source>Exit Corvanta</source>
        <translation>Corvanta beenden</translation>
    </message>
</context>
<context>
    <name>corvanta::TreePane</name>
    <message>
        <source>Show the notes file</source>
        <translation>Die Notizdatei zeigen</translation>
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
        <translation>%1 / Eine frühere Fassung wiederherstellen</translation>
    </message>
    <message>
        <source>The version you open becomes a new untitled document; the notes file is not changed until you save over it.</source>
        <translation>Die geöffnete Fassung wird ein neues, unbenanntes Dokument; die Notizdatei ändert sich erst, wenn Sie darüber speichern.</translation>
    </message>
    <message>
        <source>Saved</source>
        <translation>Gespeichert</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Notebooks</source>
        <translation>Notizbücher</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notizen</translation>
    </message>
</context>
</TS>
