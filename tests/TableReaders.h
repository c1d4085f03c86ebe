#pragma once

// Reading a note's tables back with programs that know nothing of ours:
// Python's html.parser for HTML, LibreOffice's OpenDocument for RTF.

#include "ProgramRun.h"

#include <QFileInfo>
#include <QString>
#include <QUrl>

namespace testing {

// The tables of an HTML page as html.parser reads them: each table, row
// group, row and cell (with its spans) on a line, a cell with its text.
inline const char HtmlTables[] = R"(
import sys, html.parser
class Tables(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.lines, self.cell, self.text = [], None, ''
    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if tag in ('td', 'th'):
            self.cell, self.text = tag + ''.join(' %s=%s' % (k, a[k]) for k in ('colspan', 'rowspan') if k in a), ''
        elif tag in ('table', 'thead', 'tbody', 'tr'):
            self.lines.append(tag)
        elif tag == 'col':
            self.lines.append('col ' + a.get('style', 'auto'))
        elif tag == 'p' and self.cell and self.text:
            self.text += '|'
    def handle_endtag(self, tag):
        if tag in ('td', 'th'):
            self.lines.append(self.cell + ' ' + self.text)
            self.cell = None
    def handle_data(self, data):
        if self.cell:
            self.text += data.strip('\n')
t = Tables()
t.feed(open(sys.argv[1], encoding='utf-8').read())
print('\n'.join(t.lines))
)";

// The tables of an OpenDocument file as LibreOffice wrote them: each row,
// and each cell with its spans and its paragraphs' text.
inline const char OdtTables[] = R"(
import sys, zipfile, xml.etree.ElementTree as ET
T = 'urn:oasis:names:tc:opendocument:xmlns:table:1.0'
X = 'urn:oasis:names:tc:opendocument:xmlns:text:1.0'
root = ET.fromstring(zipfile.ZipFile(sys.argv[1]).read('content.xml'))
lines = []
for table in root.iter('{%s}table' % T):
    lines.append('table')
    for row in table.iter('{%s}table-row' % T):
        lines.append('row')
        for cell in row:
            if cell.tag == '{%s}covered-table-cell' % T:
                lines.append('covered')
                continue
            spans = ''.join(' %s=%s' % (k, cell.get('{%s}number-%s-spanned' % (T, k))) for k in ('columns', 'rows') if cell.get('{%s}number-%s-spanned' % (T, k)) not in (None, '1'))
            text = '|'.join(''.join(p.itertext()) for p in cell.iter('{%s}p' % X))
            lines.append('cell%s %s' % (spans, text))
print('\n'.join(lines))
)";

// What `script` prints for `file`, or why Python failed.
inline QString readWithPython(const char *script, const QString &file)
{
    const ProgramRun run =
        runProgram(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromUtf8(script), file});
    return run.code == 0 ? run.out : QStringLiteral("python failed: ") + run.err;
}

// Converts `rtf` to OpenDocument with LibreOffice (a profile of its own in
// `folder`, so that a LibreOffice the user runs is not disturbed); the
// converted file's path, or an empty string with `error` set.
inline QString rtfToOdt(const QString &rtf, const QString &folder, QString *error)
{
    const QString profile = QUrl::fromLocalFile(folder + QStringLiteral("/profile")).toString();
    const ProgramRun convert =
        runProgram(QStringLiteral("soffice"),
                   {QStringLiteral("-env:UserInstallation=") + profile, QStringLiteral("--headless"),
                    QStringLiteral("--convert-to"), QStringLiteral("odt"), QStringLiteral("--outdir"), folder, rtf});
    if (convert.code != 0) {
        *error = convert.err;
        return {};
    }
    return folder + u'/' + QFileInfo(rtf).completeBaseName() + QStringLiteral(".odt");
}

} // namespace testing
