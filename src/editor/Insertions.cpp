/*
 * Inserts dates, times, separators, pictures, text files and attachments at the caret of the note
 * editor. Whatever comes from a file is first measured against the room left in the note, then
 * read and checked, and only then handed to the editor. The file commands return a phrase that
 * completes a sentence begun with the file's name, or an empty string when there is nothing to
 * report. The choose commands and dropFiles() wrap them and show that phrase to the user.
 */
#include "editor/Insertions.h"

#include "contracts/Prompts.h"
#include "document/NotesFile.h"
#include "document/UserFileRead.h"
#include "document/Utf8.h"
#include "editor/NoteEditor.h"
#include "notebody/BodyCodec.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLocale>

#include <algorithm>
#include <QCoreApplication>

namespace corvanta {
namespace {

const QColor SeparatorGrey = QColor::fromRgb(0x808080);

// How the regional settings write a time, read from their short time format.
struct TimeLayout {
    // These defaults describe a 24-hour time such as 9:05 and stand for whatever the format does
    // not tell.
    bool leadingZero = false;
    bool twelveHour = false;
    bool designatorFirst = false;
    QString separator = QStringLiteral(":");
};

// The hour's digits at `i` of a time format and the separator after them.
void readHourField(const QString &format, qsizetype i, TimeLayout &layout)
{
    const QChar c = format.at(i);
    // A doubled letter, as in "HH", asks for two digits.
    layout.leadingZero = i + 1 < format.size() && format.at(i + 1) == c;
    qsizetype end = i;
    while (end < format.size() && format.at(end) == c)
        ++end;
    qsizetype next = end;
    while (next < format.size() && format.at(next) != u'm')
        ++next;
    // For "HH:mm" the hour ends at 2 and the minutes start at 3, which leaves ":". Quote marks are
    // dropped but the quoted text stays, so "H'h'mm" gives "h". Without minutes, or with nothing
    // in between, the default remains.
    if (next < format.size() && next > end)
        layout.separator = format.mid(end, next - end).remove(u'\'');
}

// Scans the format once for the first hour field and the first AM/PM mark outside quotes. "h:mm
// AP" has its hour at 0 and its mark at 5: twelve hours, no leading zero, mark last.
TimeLayout timeLayout(const QLocale &locale)
{
    const QString format = locale.timeFormat(QLocale::ShortFormat);
    TimeLayout layout;
    qsizetype hour = -1;
    qsizetype designator = -1;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        // Quoted text is literal, so an "h" or "a" in it must not be taken for a field.
        if (c == u'\'') {
            quoted = !quoted;
            continue;
        }
        if (quoted)
            continue;
        if ((c == u'h' || c == u'H') && hour < 0) {
            hour = i;
            readHourField(format, i, layout);
        } else if ((c == u'a' || c == u'A') && designator < 0) {
            designator = i;
        }
    }
    // The mark decides, not the case of the hour's letter.
    layout.twelveHour = designator >= 0;
    layout.designatorFirst = layout.twelveHour && hour >= 0 && designator < hour;
    return layout;
}

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// A header of the picture's item and its format's name, and a paragraph's
// should the insertion split one: what a picture adds besides its bytes.
constexpr qint64 PictureItemOverhead = 64;

// The most `text` adds to the note as stored once the editor has inserted
// it: its UTF-8 bytes, each tab as `spacesInTab` spaces, and for every line a
// paragraph's header and a text run's.
qint64 insertedTextSize(const QString &text, int spacesInTab)
{
    // An upper estimate: "\r\n" counts as two line breaks. With 4 spaces to a tab, "a", a tab, "b"
    // and a line feed give 4 bytes, 3 more for the tab and 2 lines of 14, so 35.
    constexpr qint64 LineOverhead = 14;
    const qint64 lines = text.count(u'\n') + text.count(u'\r') + 1;
    return utf8Size(text) + text.count(u'\t') * (spacesInTab - 1) + lines * LineOverhead;
}

ReadLimit roomLeft(qint64 room)
{
    // A note already over its limit has a negative room, which becomes a limit of zero bytes.
    return {std::max<qint64>(room, 0),
            QCoreApplication::translate("Insertions", "this note can still hold (one note holds at most %1 bytes)")
                .arg(QLocale().toString(notesfile::MaxBodySize))};
}

// Why the file the user picked was not inserted: `error` is a phrase that
// follows the file's name.
void tellNothingInserted(Prompts &prompts, const QString &title, const QString &path, const QString &error)
{
    prompts.inform(title,
                   QCoreApplication::translate("Insertions", "%1 %2.\n\nNothing was inserted.")
                       .arg(QDir::toNativeSeparators(path), error));
}

// What an attachment adds besides its bytes: the item's header and its
// name's, and a paragraph's should the insertion split one.
qint64 attachmentOverhead(const QString &name)
{
    return PictureItemOverhead + utf8Size(name);
}

// The file's bytes, or why they were not read.
std::optional<QByteArray> readWithin(const QString &path, const ReadLimit &limit, QString &error)
{
    UserFileRead read = readUserFile(path, limit);
    if (read.tooLarge) {
        // Too large is told apart from unreadable, so that the user learns which of the two it
        // was.
        error = QCoreApplication::translate("Insertions", "is too large to insert: %1").arg(read.refusal);
        return std::nullopt;
    }
    if (!read.ok()) {
        error = QCoreApplication::translate("Insertions", "could not be read: %1").arg(read.refusal);
        return std::nullopt;
    }
    return std::move(read.bytes);
}

} // namespace

QString shortDateText(const QDate &date, const QLocale &locale)
{
    return locale.toString(date, QLocale::ShortFormat);
}

// Writes the time with seconds, which the short format lacks, by repeating the separator found
// between hour and minutes. With the layout of "h:mm AP", 13:05:09 becomes 1:05:09 followed by the
// locale's PM text.
QString longTimeText(const QTime &time, const QLocale &locale)
{
    const TimeLayout layout = timeLayout(locale);
    int hour = time.hour();
    // Midnight and noon are both written as 12; 13 becomes 1.
    if (layout.twelveHour)
        hour = hour % 12 == 0 ? 12 : hour % 12;
    QString text = (layout.leadingZero ? twoDigits(hour) : QString::number(hour)) + layout.separator +
        twoDigits(time.minute()) + layout.separator + twoDigits(time.second());
    if (!layout.twelveHour)
        return text;
    // Taken from the 24-hour value, since the converted hour no longer tells morning from
    // afternoon.
    const QString designator = time.hour() < 12 ? locale.amText() : locale.pmText();
    return layout.designatorFirst ? designator + u' ' + text : text + u' ' + designator;
}

QString timeAndDateText(const QDateTime &moment, const QLocale &locale)
{
    return longTimeText(moment.time(), locale) + u' ' + shortDateText(moment.date(), locale);
}

// Checks the file in order of cost: its bytes against the room, its format, the size its header
// claims, and last a full decoding.
FileRead<Picture> readPictureFile(const QString &path, qint64 room)
{
    QString error;
    std::optional<QByteArray> read = readWithin(path, roomLeft(room - PictureItemOverhead), error);
    if (!read)
        return {std::nullopt, error};
    // The buffer reads from this array without a copy, so it must outlive the reader and stay
    // unchanged until the decoding is done.
    QByteArray bytes = std::move(*read);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QByteArray format = reader.format();
    if (format.isEmpty())
        return {std::nullopt,
                QCoreApplication::translate("Insertions", "is not a picture in a format this program reads")};
    // The header says how large the image is; a small file may claim a
    // huge one. Refuse before anything is allocated for it.
    const QSize size = reader.size();
    // Four bytes for each pixel, reckoned in floating point so that large sides cannot overflow an
    // int. 10000 x 10000 pixels come to about 381 megabytes. A header that gives no size counts as
    // zero here and is left to the allocation limit below.
    const double megabytes = double(std::max(0, size.width())) * std::max(0, size.height()) * 4 / (1024 * 1024);
    if (megabytes > MaxPictureMegabytes)
        return {
            std::nullopt,
            QCoreApplication::translate("Insertions", "is a picture of %1 x %2 pixels, too large to insert into a note")
                .arg(size.width())
                .arg(size.height())};
    // The limit holds for the whole process, so the previous one is put back right after the
    // reading, before any return.
    const int previousLimit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(MaxPictureMegabytes);
    const QImage image = reader.read();
    QImageReader::setAllocationLimit(previousLimit);
    if (image.isNull())
        return {
            std::nullopt,
            QCoreApplication::translate("Insertions", "could not be read as a picture: %1").arg(reader.errorString())};
    // The decoded image served as a check; the note gets the file's own bytes, with no new
    // compression.
    return {Picture{bytes, format}, {}};
}

FileRead<QString> readTextFile(const QString &path, qint64 room)
{
    const ReadLimit fileLimit{MaxTextFileBytes,
                              QCoreApplication::translate("Insertions", "a text file inserted into a note may have")};
    const ReadLimit noteLimit = roomLeft(room);
    QString error;
    // The smaller limit applies, and with it the reason the user is told.
    const std::optional<QByteArray> bytes =
        readWithin(path, noteLimit.bytes < fileLimit.bytes ? noteLimit : fileLimit, error);
    if (!bytes)
        return {std::nullopt, error};
    // At most one line break is removed below: a text ending in two line feeds keeps the first.
    QString text = decodeTextBytes(*bytes);
    // The last line's break ends that line; it does not start another one.
    if (text.endsWith(u'\n'))
        text.chop(text.endsWith(QStringLiteral("\r\n")) ? 2 : 1);
    else if (text.endsWith(u'\r'))
        text.chop(1);
    return {std::move(text), {}};
}

FileRead<Attachment> readAttachmentFile(const QString &path, qint64 room)
{
    const QFileInfo file(path);
    if (file.isDir())
        return {std::nullopt, QCoreApplication::translate("Insertions", "is a folder: only files can be attached")};
    // The name is stored with the attachment, so its length is taken off the room as well.
    const QString name = file.fileName();
    QString error;
    std::optional<QByteArray> read = readWithin(path, roomLeft(room - attachmentOverhead(name)), error);
    if (!read)
        return {std::nullopt, error};
    return {Attachment{name, std::move(*read)}, {}};
}

// The clock is a function, asked anew at every insertion, while the locale is the default one at
// construction.
Insertions::Insertions(NoteEditor &editor)
    : m_editor(editor),
      m_now([] { return QDateTime::currentDateTime(); }),
      m_locale(QLocale())
{
}

bool Insertions::editable() const
{
    return !m_editor.isReadOnly();
}

void Insertions::insertDate()
{
    if (editable())
        m_editor.insertText(shortDateText(m_now().date(), m_locale));
}

void Insertions::insertTime()
{
    if (editable())
        m_editor.insertText(longTimeText(m_now().time(), m_locale));
}

void Insertions::insertTimeAndDate()
{
    if (editable())
        m_editor.insertText(timeAndDateText(m_now(), m_locale));
}

void Insertions::insertSeparator(int width)
{
    // A width other than these three inserts nothing.
    if (editable() && (width == 1 || width == 3 || width == 6))
        m_editor.insertSeparator(width, SeparatorGrey);
}

// The bytes the note can still take, which may be negative. It encodes the whole body each time,
// so the answer is current but not free of cost.
qint64 Insertions::room() const
{
    return m_noteLimit - encodedBodySize(m_editor.body());
}

// An empty result means that the picture was inserted or that the editor is read-only.
QString Insertions::insertPictureFile(const QString &path)
{
    if (!editable())
        return {};
    FileRead<Picture> read = readPictureFile(path, room());
    if (!read.value)
        return read.error;
    m_editor.insertPicture(*read.value);
    return {};
}

QString Insertions::insertTextFile(const QString &path)
{
    if (!editable())
        return {};
    // Measured once, before the insertion, so that the file's bytes and the decoded text are held
    // against the same room.
    const qint64 room = this->room();
    FileRead<QString> read = readTextFile(path, room);
    if (!read.value)
        return read.error;
    // Decoded, an 8-bit text takes up to three times its bytes, and a tab
    // the editor's spaces.
    const qint64 stored = insertedTextSize(*read.value, m_editor.spacesInTab());
    if (stored > room)
        return QCoreApplication::translate("Insertions", "is too large to insert: as text, %1")
            .arg(overLimitReason(stored, roomLeft(room)));
    m_editor.insertText(*read.value);
    return {};
}

// A file whose content is recognised as an image goes in as a picture, any other as an attachment.
// If the picture is refused, that error is returned and the file is not attached instead.
QString Insertions::attachFile(const QString &path)
{
    if (!editable())
        return {};
    // Only a regular file is looked into: a FIFO would keep the reader waiting.
    if (QFileInfo(path).isFile() && !QImageReader::imageFormat(path).isEmpty())
        return insertPictureFile(path);
    FileRead<Attachment> read = readAttachmentFile(path, room());
    if (!read.value)
        return read.error;
    m_editor.insertAttachment(*read.value);
    return {};
}

void Insertions::chooseAttachment(Prompts &prompts, const QString &notesFileName)
{
    if (!editable())
        return;
    const QString title = QCoreApplication::translate("Insertions", "Attach a file");
    const QString path =
        prompts.openFileName({startFolder(m_lastAttachmentFolder, notesFileName),
                              QCoreApplication::translate("Insertions", "All files (*)"), QString(), title});
    if (path.isEmpty())
        return;
    // Remembered before the attempt, so the next dialog opens there even if this file is refused.
    m_lastAttachmentFolder = QFileInfo(path).absolutePath();
    const QString error = attachFile(path);
    if (!error.isEmpty())
        tellNothingInserted(prompts, title, path, error);
}

void Insertions::dropFiles(const QList<QUrl> &files, Prompts &prompts)
{
    // Every file is tried on its own: a refused one is reported and the rest still follow. The
    // room is measured again for each, so files already inserted count. In a read-only editor
    // attachFile() returns no error, and no message appears.
    for (const QUrl &file : files) {
        const QString path = file.toLocalFile();
        const QString error = attachFile(path);
        if (!error.isEmpty())
            tellNothingInserted(prompts, QCoreApplication::translate("Insertions", "Attach a file"), path, error);
    }
}

// Works as chooseAttachment() does but remembers a folder of its own, so pictures and attachments
// can come from different places.
void Insertions::choosePicture(Prompts &prompts, const QString &notesFileName)
{
    if (!editable())
        return;
    const QString path = prompts.openFileName(
        {startFolder(m_lastPictureFolder, notesFileName),
         QStringLiteral("Pictures (*.jpg *.jpeg *.bmp *.ico *.png *.gif);;JPEG Image File (*.jpg *.jpeg);;"
                        "Bitmaps (*.bmp);;Icons (*.ico);;PNG (*.png);;GIF (*.gif)"),
         QString(), QCoreApplication::translate("Insertions", "Insert an image")});
    if (path.isEmpty())
        return;
    m_lastPictureFolder = QFileInfo(path).absolutePath();
    // The filter is no guarantee of the content; readPictureFile() goes by the bytes.
    const QString error = insertPictureFile(path);
    if (!error.isEmpty())
        tellNothingInserted(prompts, QCoreApplication::translate("Insertions", "Insert an image"), path, error);
}

void Insertions::chooseTextFile(Prompts &prompts)
{
    if (!editable())
        return;
    // No start folder is given and none is remembered, unlike the other two dialogs.
    const QString path =
        prompts.openFileName({QString(), QCoreApplication::translate("Insertions", "Text files (*.txt)"),
                              QStringLiteral("txt"), QCoreApplication::translate("Insertions", "Insert a text file")});
    if (path.isEmpty())
        return;
    const QString error = insertTextFile(path);
    if (!error.isEmpty())
        tellNothingInserted(prompts, QCoreApplication::translate("Insertions", "Insert a text file"), path, error);
}

} // namespace corvanta
