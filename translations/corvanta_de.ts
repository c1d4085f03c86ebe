<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AboutForm</name>
    <message>
        <source>Corvanta website</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send an e-mail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close this screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corvanta</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BodyCodec</name>
    <message>
        <source>%1 at byte %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a length of %1 bytes runs past the end</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a text is not valid UTF-8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a count of %1 %2 cannot fit in the body</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the body ends early</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a text style has an unknown flag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>text style %1 is not in the style table</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a separator line has no width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown item kind %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>paragraph style %1 does not exist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>format version %1 is not known to this program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the text style table is empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 stray bytes follow the body</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a link&apos;s address is not a web address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a link to a note names no note</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>list kind %1 does not exist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a list has level 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>heading level %1 does not exist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>list %1 is not in the list table</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a check box is neither ticked nor clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the count of blocks cannot fit in the body</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a block of an unknown kind</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a code block&apos;s language name is too long</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a table has no rows or no columns</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the tables have more than %1 cells</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the count of merged cells cannot fit in the body</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a merged cell starts outside its table</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>merged cells overlap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a paragraph names a block that is not in the block table</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a paragraph outside a table names a cell</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a paragraph names a cell past the end of its table</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a table&apos;s cells are not in order</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a block&apos;s paragraphs do not stand together in order</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an attached file&apos;s name is too long</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CommandTable</name>
    <message>
        <source>New Corvanta File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open a Corvanta file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make a backup text version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export selected note to a file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Printer setup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print note</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit Corvanta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Redo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select all text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add a new notebook</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add a new sub notebook</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rename selected notebook</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete selected notebook</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add a new note page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add a new sub note page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rename selected note page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete selected note page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change font</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Font colour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notes background colour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert today&apos;s date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert current time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert date and time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Thin line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Medium line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Thick line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert an image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert a text file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add a text file to Corvanta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Horizontal view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vertical view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Getting started with Corvanta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help on Corvanta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Customer Support</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About Corvanta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Corvanta file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Corvanta file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New sub folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Note</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert time and date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert break line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print this note</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switch to vertical window size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switch to horizontal view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Font</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Italic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Underline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Centred</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Full justify</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left justify</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right justify</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F&amp;ormat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert a separator line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other %1 products</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Visit %1 on the web</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send %1 an email</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Link to a web address...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Link to a note...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit link...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy link address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Picture size...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bulleted list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Numbered list (1. 2.)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lettered list (a. b.)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Roman numbered list (i. ii.)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tick or untick item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Heading 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Heading 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Heading 3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normal text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Strike-through</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inline code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Numbered list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lists</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paragraph kind</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recent files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normal size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Indent list item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Outdent list item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Follow the system</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Light</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Theme</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find all...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next hit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous hit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo replace &amp;all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Protect with a password...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Code block</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attach file...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open attachment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save attachment as...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rename attachment...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export all...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert table...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert row above</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert row below</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert column left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert column right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete row</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete column</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Merge cells</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Split cell</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Column widths...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Header row</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert table</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Table</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogPrompts</name>
    <message>
        <source>Font</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Colour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rename attachment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Document</name>
    <message>
        <source>%1 was changed by another program since it was opened or last saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Note %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notebook %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ExportAll</name>
    <message>
        <source>Web site: a folder with index.html</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Markdown: a folder of .md files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PDF: one file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is already there.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not write %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the folder cannot be made</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is already there</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it cannot be replaced</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the folder cannot be put in place</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the PDF could not be made</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contents</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ExternalAddress</name>
    <message>
        <source>Corvanta could not start a mail program to write to this address. You can copy it and write from the mail program you use.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corvanta could not start a web browser to show this address. You can copy it and open it in the browser you use.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy address</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FileBuffer</name>
    <message>
        <source>there is not enough memory to read it</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FileCheck</name>
    <message>
        <source>%1 could not be opened: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its name holds characters that cannot be read (not valid in the system&apos;s encoding)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it does not exist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its symbolic links form a loop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a part of its path is not a folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is a FIFO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is a device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is a socket</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is a special file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is a folder, not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 does not exist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The name of %1 cannot be read: it is not valid text in the system&apos;s encoding.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FileStamp</name>
    <message>
        <source>the file is write-protected</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FreedesktopShell</name>
    <message>
        <source>%1 could not be written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 could not be removed.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HelpPages</name>
    <message>
        <source>Welcome to Corvanta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Getting started</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Using Corvanta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notebooks and note pages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Writing and formatting notes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Searching your notes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exporting and printing a note</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The notes file, its .bak copy and its text version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Views, window and notification area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Starting Corvanta, and corvanta-cli</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Menus, toolbars and keys</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The File menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Edit menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Format menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The View and Help menus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toolbars and popup menus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keyboard keys</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Questions Corvanta asks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deleting a notebook</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deleting a note page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saving changes before going on</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opening a recovery copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opening a damaged notes file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About Corvanta, support and contact</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notes behind a password</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Insertions</name>
    <message>
        <source>%1 %2.

Nothing was inserted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>is too large to insert: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>could not be read: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>this note can still hold (one note holds at most %1 bytes)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>is not a picture in a format this program reads</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>is a picture of %1 x %2 pixels, too large to insert into a note</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>could not be read as a picture: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a text file inserted into a note may have</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>is too large to insert: as text, %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert an image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert a text file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>is a folder: only files can be attached</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attach a file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LinkDialogs</name>
    <message>
        <source> pixels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Link to a web address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Web address (https://..., mailto:..., www...):</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NodeInfoPanel</name>
    <message>
        <source>Corvanta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Has been changed recently, so needs saving.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corvanta filename:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NoteExport</name>
    <message>
        <source>Could not write %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RTF Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unicode Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plain HTML</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HTML with stylesheet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NoteImport</name>
    <message>
        <source>The file %1 cannot be imported: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is not well-formed XML (line %1, column %2: %3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it holds no CherryTree document</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is not a CherryTree document</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its nodes nest more than %1 deep</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Node icons were left out: tree entries here carry the program&apos;s own pictures.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Node tags were left out: nodes here have no tags.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bold and coloured node names were left out: names in the tree have one look.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Anchors were left out: a link leads to a whole note.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The embedded file %1 in the node %2 was left out: a note cannot hold files.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A picture in the node %1 was left out: it %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tables were brought in as rows of text separated by tabs.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The import was cancelled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Superscript and subscript were brought in as normal text.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Links to files named by a relative path were left out.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The link to %1 was left out: it leads nowhere this program can follow.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The node %1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Links to nodes that are not in the document were left out.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot be imported: there is no such file or folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot be imported: its folders nest more than %2 deep.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 was left out: it leads outside the folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 was left out: it leads back into a folder already imported (a loop of symbolic links).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The scripts in %1 were left out.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In %1, %2 was left out: it leads outside the folder being imported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In %1, the link to %2 was left out: there is no such note.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In %1, the link to %2 was left out: it is not among the files imported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In %1, the picture %2 was left out: pictures are read only from files inside the folder being imported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In %1, the picture %2 was left out: it is not a file inside the folder being imported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is too large for one note.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>is not a picture in a format this program reads</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>could not be read as a picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>is a picture of %1 x %2 pixels, too large for a note</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an import reads from one file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A table was brought in as rows of text separated by tabs.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The picture %1 was left out: it %2.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NoteOutput</name>
    <message>
        <source>Please choose a note page to %1 first: a notebook holds no text of its own.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The note &quot;%1&quot; cannot be read, so it cannot be %2ed: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save note as</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print note</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NotePrinter</name>
    <message>
        <source>The printer could not be started.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The printer could not start a new page.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The printer did not take the pages.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corvanta Printing</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NoteSearch</name>
    <message numerus="yes">
        <source>The text to find is longer than %n characters.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>The regular expression is not valid at %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NotesFile</name>
    <message>
        <source>The file is damaged: %1 at byte %2, after %3 complete entries.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not save %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is not enough memory to read the notes file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is too short to be a Corvanta notes file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is not a Corvanta notes file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it ends inside the record of entry %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it ends inside the body length of entry %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>entry %1 could not be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the body of entry %1 claims %2 bytes but only %3 are left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the body of entry %1 could not be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the note &quot;%1&quot; is %2 bytes, more than the %3 bytes (2 GiB less one byte) one note can hold in a notes file</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NotesFileController</name>
    <message>
        <source>Corvanta (*.qvn)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PassProgress</name>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PasswordDialogs</name>
    <message>
        <source>Strength: weak. A longer password is far harder to guess.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Strength: fair. A few more words would make it strong.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Strength: good.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Strength: strong.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProtectedNotes</name>
    <message>
        <source>The file is protected with a password.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Protection</name>
    <message>
        <source>There is not enough memory to open the protected file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The protected file cannot be opened: its header %1, which this program never writes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>gives the salt %1 bytes instead of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>gives the key check %1 bytes instead of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>gives the nonce %1 bytes instead of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>asks for %1 passes over %2 MiB to derive the key (at most %3 passes over %4 MiB are allowed)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>gives chunks of %1 bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>gives a negative length</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is not a protected notes file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is protected in a later format (version %1) than this program reads.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The protected file is cut short: it ends at byte %1, inside its header.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>gives itself %1 bytes instead of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The protected file is cut short: it ends at byte %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The protected file is cut short: it ends at byte %1 of %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The protected file is damaged at byte %1: it goes on past its end.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password is wrong.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The protected file is damaged in its header.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The protected file is damaged at byte %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is not enough memory to protect the file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The notes file came out longer than announced.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The notes file came out shorter than announced.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecoveryCopy</name>
    <message>
        <source>The folder %1 could not be made.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No lock file can be made in the folder %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder %1 has no free name for another recovery copy.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SafeFileWriter</name>
    <message>
        <source>%1 is a symbolic link to %2, which does not exist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is a symbolic link to %2, which belongs to another user</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder %1 does not exist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is a folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no unused temporary name in the folder</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SplashForm</name>
    <message>
        <source>Corvanta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your notes, kept in order</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version 1.0</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TDynaMess</name>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TableDialogs</name>
    <message>
        <source>Insert table</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Rows:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Columns:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Column widths</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> pixels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Column %1:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TextBackup</name>
    <message>
        <source>The text version %1 could not be written: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The text version was not written: the folder %1 does not exist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The text version %1 was not written: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it would take the place of %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a file of that name that is not a text version made by Corvanta is there, and it was left as it is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a symbolic link of that name is there, and it was left as it is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>something that is not a file is there by that name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it was not made</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TextImport</name>
    <message>
        <source>The file %1 cannot be read: %2.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TextVersionWriter</name>
    <message>
        <source>There is not enough memory to write the text version.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TreeMerge</name>
    <message numerus="yes">
        <source>%n notes changed elsewhere</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1, %n kept as a copy</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>%1 (changed elsewhere, %2)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UserFileRead</name>
    <message>
        <source>one note can hold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is %1 bytes, more than the %2 bytes %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is made up by the system as it is read, not a stored file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>there is not enough memory to read its %1 bytes</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WindowsShell</name>
    <message>
        <source>Corvanta Document</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The .qvn file type could not be registered.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The start-up entry could not be written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>cli</name>
    <message>
        <source>%1: good: %2 notebooks, %3 note pages, %4 bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>INDEX must be a line number of the tree output, not &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 has no node %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>node %1 (%2) is a notebook, not a note page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the note &quot;%1&quot; cannot be read: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FORMAT must be rtf, txt, utf16, html or css-html, not &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the text version would take the place of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is not enough memory to finish the command.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the regular expression takes too long: it was stopped part way</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 hits replaced in %2 notes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 notes could not be read and were left as they were</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password for %1: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file is already protected with a password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file is not protected with a password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no password came on standard input</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the password cannot be asked: there is no terminal (give it with --password-stdin)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New password: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the password is empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The new password again: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the two passwords differ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FORMAT must be site, markdown or pdf, not &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>node %1 (%2) is a note page, not a notebook</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>kept as a copy: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(a body that cannot be read: %1)</source>
        <translation type="unfinished"></translation>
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
                     (a folder of .md files, or one) or html (a folder of HTML files,
                     or one); what had no counterpart is listed on the output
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
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvanta::ColorPickerButton</name>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>More...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvanta::FindAll</name>
    <message>
        <source>%1 hits in %2 notes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The pattern takes too long: the search stopped at the note where it was given up.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source> %n hits replaced in the note</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source> Nothing to replace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace %1 hits in %2 notes with &quot;%3&quot;?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 notes cannot be read and will be left as they are.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> %1 hits replaced in %2 notes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>; %1 notes could not be read and were left as they were</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Replace all undone in %1 notes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>; %1 notes changed since were left as they are</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvanta::FindAllModel</name>
    <message numerus="yes">
        <source>%1 (%n hits)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source> - edited since the search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvanta::FindAllPane</name>
    <message>
        <source>Find in all notes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Match case</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Whole word</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Regular e&amp;xpression</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Note text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Names</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The whole document</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The focused notebook</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace with</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace all in note</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace a&amp;ll...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace &amp;with:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvanta::HelpWindow</name>
    <message>
        <source>Corvanta Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forward</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Search: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>words to find, then Enter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corvanta Help - </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No page holds &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvanta::ImportDialog</name>
    <message>
        <source>Import notes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CherryTree document (.ctd)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Markdown folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HTML file or folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Kind of notes:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;From:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the folder to import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the file to import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CherryTree documents (*.ctd)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Web pages (*.html *.htm)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvanta::NodeInfoPanel</name>
    <message>
        <source>Notes file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notebook</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your notes, kept in order.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Welcome</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>name of the node</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contains no other NoteBooks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>and no Notes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Has been changed recently, so needs saving.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To add a new NoteBook, choose &quot;Add a new NoteBook&quot; from the Format main menu.

To add a new Note, choose &quot;Add a new Note page&quot; or press F10.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corvanta version %1
Your notes, never lost.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvanta::NoteFinder</name>
    <message>
        <source>Link to a note</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type part of the note&apos;s name:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvanta::NotePane</name>
    <message>
        <source>There is not enough memory to show this note page. It is kept unchanged.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This note page cannot be shown: its content is damaged or was made by a newer version of Corvanta (%1). It is kept unchanged.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Linked from: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvanta::NotesFileController</name>
    <message>
        <source> No recovery copy could be written, Corvanta keeps trying: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to save changes to </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open a Corvanta file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The open document stays as it was.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is damaged and cannot be opened as it is.
%2

Do you want to open the part that could be read as a new untitled document?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not a Corvanta notes file. %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save as</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>

Yes replaces that version with your notes.
No saves your notes under another name.
Cancel saves nothing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>.

Nothing was saved: the previous file is unchanged and your changes are still open. Make that note smaller (move pictures or text into other notes) and save again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>

The previous file is unchanged and your changes are still open; save them somewhere else.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The notes were saved, but the previous version could not be kept as %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (copy %1 of the %2 left of this file, newest first)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>

The notes file has been changed since the copy was made.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corvanta kept a recovery copy of %1 with changes that were not saved, made %2%3.%4

Yes opens the recovery copy; you then decide whether to save it over the file.
No opens the file as it was saved and keeps the copy for later; so do Cancel and closing this question.
&quot;Delete the recovery copy&quot; deletes it, once you have confirmed it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete the recovery copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to delete the recovery copy of %1 made %2?

The changes in it that were never saved will be lost for good.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The recovery copy could not be read: %1 It is kept.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The text version is written beside the notes file. Save the notes first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Writing the text version of your notes...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>

No note page was added.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to delete the notebook, </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to delete the note, </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Searching your notes for &quot;%1&quot;...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Search cancelled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> &quot;%1&quot; not found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is damaged and cannot be opened: nothing in it could be read.
%2

%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Link to a web address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a web address. An address starts with its kind, such as https://, http://, mailto: or file://, or with www.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Link to a note</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The note &quot;%1&quot; cannot be linked to: its content cannot be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open a link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corvanta opens only web, mail and file addresses, not &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open the file &quot;%1&quot;?

Opening a file can run it: open only files you trust.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The note this link leads to no longer exists: it was deleted.

Remove the link?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Link to the note %1 (Ctrl+click to go there)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Link to a note that no longer exists</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
The file was not changed.

Do you want to save your notes under another name?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> The text version was written to %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 no longer exists. It is taken off the list of recent files.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is protected with a password.

Type its password to open it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is not enough memory for the password.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot be opened: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password is wrong.

%1 is protected with a password. Type its password to open it, or Cancel to leave it closed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The current password is wrong. The password was not changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> The password is removed: the file is saved unprotected from the next save on.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is not enough memory to protect the file. Nothing was changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> The file is protected with the new password from the next save on.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This notes file is protected with a password, but what is exported or printed is not: anyone who finds it can read it.

Do you want to export and print from this file anyway? You will not be asked again until Corvanta is closed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This notes file is protected with a password, but its text version is a plain text file that anyone who finds it can read.

Do you want to write text versions of this file anyway? You will be told each time where it went.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The unprotected text version of your notes is %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only notes protected with a password can be locked. Set a password with File &gt; Protect with a password first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The notes are locked.

Type the password of %1 to show them again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password is wrong.

The notes are locked. Type the password of %1 to show them again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a program or a script: opening it may run it, with everything you may do on this computer.

Open it only if you trust where it came from. Open it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open attachment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be written to a temporary folder to be opened: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save attachment as</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 could not be written: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export only the notebook &quot;%1&quot;? (No exports the whole document.)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is already there. Do you want to replace it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exporting your notes...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is no longer there: it was deleted, or its folder renamed. Your notes are still open; save them where you want to keep them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 was changed by another program and can no longer be read (%2). Your notes here are kept as they are.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 was changed by another program and has been reloaded.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 was changed by another program: %2. Both versions are merged here; save to keep the result.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A sync service left a conflicting copy of this notes file beside it:
%1

Do you want to merge it into the open document? Nothing of either is lost; the copy is then moved to the trash.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot be merged: %2. It is left where it is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The conflicting copy %1 is merged (%2) and was moved to the trash; save to keep the result.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The conflicting copy %1 is merged (%2) but could not be moved to the trash; it is left where it is. Save to keep the result.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 was changed by another program: %2. Both versions are merged and saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A table cannot be put inside another table.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Importing %1...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>

Nothing was imported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The notes were imported into the notebook &quot;%1&quot;. Some of what they held has no counterpart here:

%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> The unprotected backup %1 was removed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The unprotected backup %1 could not be removed: delete it yourself.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvanta::PasswordBox</name>
    <message>
        <source>%1 / %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvanta::PasswordChangeDialog</name>
    <message>
        <source>Protect with a password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The notes file is encrypted with this password when it is saved. Without the password nobody can read it, you included: there is no way to get it back if it is forgotten.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Current password:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;New password:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New password &amp;again:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Remove the password: save the file unprotected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The two new passwords differ.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvanta::PictureObject</name>
    <message>
        <source>This picture (%1 x %2 pixels) is too large to show. It is kept in the note as it is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This picture is not shown while the pictures beside it are: together they would take more than %1 MB of memory.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvanta::PictureSizeDialog</name>
    <message>
        <source>Picture size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Width:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Height:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Keep proportions</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvanta::RecoveryKeeper</name>
    <message>
        <source>There is not enough memory to write the recovery copy.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvanta::TDynaMess</name>
    <message>
        <source>%1 / %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvanta::TMainForm</name>
    <message>
        <source>%1 / untitled.qvn</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notes kept in order, never lost</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Font size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Font colour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is damaged and was not opened. %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The settings could not be saved in %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 / %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Opening %1...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Modified</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paragraph kind</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normal text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Heading 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Heading 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Heading 3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ticked items of the note&apos;s check lists</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of %2 done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No recent files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Words and characters of the note, or of the selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 word</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 words</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 character</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 characters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selected: %1 (of %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (protected)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language of the code block</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No language</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvanta::TSearchForm</name>
    <message>
        <source>%1 / Text Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter the text to search for in the box below then press the Search button to start the search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search for</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Case sensitive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Whole word only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start from the current note</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvanta::TSettingsForm</name>
    <message>
        <source>%1 / Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a directory to store the files in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show mouse tooltips</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load at startup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimize to the system tray</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start minimized</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Always on top</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Associate .qvn files with Corvanta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start with the last Corvanta file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create a .bak file before saving</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export a .txt file after saving, in:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the notes file&apos;s folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning: txt files can be slow and cannot be reloaded into Corvanta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of characters for tab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep a recovery copy of unsaved changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seconds between recovery copies</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make typed web addresses links</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Strike through ticked check-list items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start a list when a paragraph begins with *, -, 1., a., A., i. or I. and a space</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minutes idle before notes behind a password lock (0: never)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tab in a code block inserts a tab, not spaces</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvanta::TfAbout</name>
    <message>
        <source>Corvanta - About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corvanta  v.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copyright © %1. All rights reserved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corvanta is made and sold by %1 Software.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Visit the %1 website</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This program is protected by copyright law
and international treaties. Copying it or
passing it on, in whole or in part, without
the permission of the rights holder is not
allowed and may lead to civil and criminal
penalties as far as the law allows.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvanta::TrayIcon</name>
    <message>
        <source>%1 Corvanta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit Corvanta</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvanta::TreePane</name>
    <message>
        <source>Show the notes file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>      Corvanta</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
