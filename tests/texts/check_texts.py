#!/usr/bin/env python3
"""Finds texts shown to the user that are not marked for translation.

A literal that reads like prose (a word of letters) handed to a call that
shows it (a caption, a label, a tool tip, a message box, a menu entry, an
error or a reason) must go through tr() or QCoreApplication::translate, or
lupdate never sees it and no translation can reach it. Lines a translator
must not see (object names, file patterns, markup) say so with a trailing
"// not a text" or sit in the allow-list file beside this script.

Usage: check_texts.py <source folder> [<allow-list>]; prints file:line for
each text left out and exits 1 when there is one.
"""
import pathlib
import re
import sys

SINKS = re.compile(
    r"\b(setText|setWindowTitle|setToolTip|setStatusTip|setPlaceholderText|setWhatsThis|"
    r"setTitle|setLabelText|setCancelButtonText|addAction|addMenu|addTab|setTabText|"
    r"showMessage|inform|ask\w*|warn\w*|critical|information|question|about|"
    r"setItemText|addItem|addItems|setHeaderLabels?|drawText|label|button|check|radio|"
    r"flatButton|getFont|getColor|QProgressDialog|logo|"
    r"QLabel|QAction|QPushButton|QCheckBox|QRadioButton|QGroupBox|QMenu|QMessageBox)\s*\(")
# corvanta-cli's messages go to its output and error streams.
STREAM = re.compile(r"\b(s\.err|s\.out|err|out|std::cerr|std::cout)\s*<<")
ASSIGN = re.compile(r"\b(\w*[eE]rror|\w*[rR]eason|\w*[mM]essage|\w*[cC]aption|\w*[tT]itle)\s*=\s*(Q|\")")
LITERAL = re.compile(r'(QStringLiteral|QString::fromLatin1|QString::fromUtf8|QLatin1String|QString)\s*\(\s*"((?:[^"\\]|\\.)*)"'
                     r'|(?<![\w>])"((?:[^"\\]|\\.)*)"')
# The text of tr("..."), or the context or text of translate("Context", "...").
MARKED = re.compile(r'(\b(tr|QT_TR_NOOP|translate|QT_TRANSLATE_NOOP)\s*\(\s*'
                    r'|\b(translate|QT_TRANSLATE_NOOP)\s*\(\s*"[^"]*"\s*,\s*)$')
PROSE = re.compile(r"[A-Za-z]{2,}")
# Markup, style sheets, help page paths and desktop-file sections.
MACHINE = re.compile(r"[<>{};]|\.htm\b|^\[[A-Za-z ]+\]")
# Words with a space between them read as a sentence wherever they stand.
SENTENCE = re.compile(r"[A-Za-z]{2,}[,.:;!?]? +[A-Za-z(%]")
QSTRING = re.compile(r"^(QStringLiteral|QString::fromLatin1|QString::fromUtf8|QLatin1String|QString)\b")
# Lines for the developer or for a machine: logs, style sheets, patterns.
NOT_SHOWN = re.compile(r"\b(qDebug|qInfo|qWarning|qCritical|qFatal|setStyleSheet|QRegularExpression|Q_ASSERT\w*|QFAIL|QVERIFY\w*)\b|^\s*#")
# An object name ("Label1", "SpeedButton3") names a widget; nobody reads it.
OBJECT_NAME = re.compile(r"^[A-Za-z]+[0-9]+$")


def prose_literals(line, shown):
    """The literals on a line that read like words, outside tr() and its kin:
    on a line that shows text (`shown`) any word, elsewhere a QString made
    from a sentence."""
    found = []
    for m in LITERAL.finditer(line):
        text = m.group(2) if m.group(2) is not None else m.group(3)
        if not PROSE.search(text) or OBJECT_NAME.match(text) or MACHINE.search(text):
            continue
        if not shown and not (QSTRING.match(m.group(0)) and SENTENCE.search(text)):
            continue
        before = line[:m.start()]
        if MARKED.search(before):
            continue
        found.append(text)
    return found


def strip_comment(line):
    cut = line.find("//")
    return line if cut < 0 else line[:cut]


def check(root, allowed):
    faults = []
    for path in sorted(pathlib.Path(root).rglob("*")):
        if path.suffix not in (".cpp", ".h"):
            continue
        for number, raw in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            if "// not a text" in raw:
                continue
            line = strip_comment(raw)
            if NOT_SHOWN.search(line):
                continue
            for text in prose_literals(line, bool(SINKS.search(line) or ASSIGN.search(line) or STREAM.search(line))):
                key = f"{path.relative_to(root)}:{text}"
                if key not in allowed:
                    faults.append(f"{path}:{number}: unmarked text \"{text}\"")
    return faults


def main():
    root = sys.argv[1]
    allowed = set()
    if len(sys.argv) > 2:
        for entry in pathlib.Path(sys.argv[2]).read_text(encoding="utf-8").splitlines():
            if entry.strip() and not entry.startswith("#"):
                allowed.add(entry)
    faults = check(root, allowed)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
