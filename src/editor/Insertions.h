#pragma once

#include "document/NotesFile.h"
#include "notebody/NoteBody.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace corvanta {

class NoteEditor;
class Prompts;

// The date and time as the system's regional settings write them: the short
// date format, and a long time of hours (with a leading zero when the
// settings' own time format has one), minutes and seconds, joined by the
// settings' time separator, with the morning or afternoon designator for a
// 12-hour clock on the side the settings put it.
QString shortDateText(const QDate &date, const QLocale &locale);
QString longTimeText(const QTime &time, const QLocale &locale);
// Time first, one space, then the date.
QString timeAndDateText(const QDateTime &moment, const QLocale &locale);

// A file read whole before anything is inserted: the content, or why not.
template <typename T> struct FileRead {
    std::optional<T> value;
    QString error; // "could not be read: ..." and the like, without the file name
};
// Both are read with readUserFile(): only a regular file, never more than
// its size, and refused before a byte is read when it is larger than `room`,
// the bytes the note can still take before it is too large to be saved.
// A picture file: refused when it does not decode, and before decoding when
// its image would need more memory than `MaxPictureMegabytes`.
inline constexpr int MaxPictureMegabytes = 256;
FileRead<Picture> readPictureFile(const QString &path, qint64 room = notesfile::MaxBodySize);
// A text file: UTF-16 by its byte-order mark, else UTF-8 when valid, else
// Windows-1252, the rule of text imported as a note. Refused over
// `MaxTextFileBytes`, and after decoding when the text as stored (up to
// three times an 8-bit file's bytes) would not fit in `room`.
inline constexpr qint64 MaxTextFileBytes = qint64(256) << 20;
FileRead<QString> readTextFile(const QString &path, qint64 room = notesfile::MaxBodySize);
// Any file, to attach to a note: its bytes as they are, named by the file's
// name. A folder is refused, and a file too large for `room` before a byte
// is read.
FileRead<Attachment> readAttachmentFile(const QString &path, qint64 room = notesfile::MaxBodySize);

// The insertion commands on the note editor. The clock and the regional
// settings can be replaced (tests fix both); by default they are the
// system's. Each insertion is one undoable edit at the caret that replaces
// the selection; nothing while the editor is read-only.
class Insertions {
public:
    explicit Insertions(NoteEditor &editor);

    void setClock(std::function<QDateTime()> now) { m_now = std::move(now); }
    void setLocale(const QLocale &locale) { m_locale = locale; }
    // The most a note may hold; notesfile::MaxBodySize but in tests.
    void setNoteLimit(qint64 bytes) { m_noteLimit = bytes; }

    void insertDate();
    void insertTime();
    void insertTimeAndDate();
    // Width 1, 3 or 6 pixels, grey.
    void insertSeparator(int width);
    // Asks for the file, reads it whole and inserts it; a file that cannot be
    // read is named with the reason, and nothing is inserted. The picture's
    // dialog starts in the folder of the last picture chosen, else in that
    // of the notes file (`notesFileName`, empty when never saved).
    void choosePicture(Prompts &prompts, const QString &notesFileName = QString());
    void chooseTextFile(Prompts &prompts);
    // The same without the file dialog: the error, or empty when inserted.
    QString insertPictureFile(const QString &path);
    QString insertTextFile(const QString &path);
    // Attaches a file the user picks, starting where the last one was
    // picked. A picture file (one this program reads as a picture) is put in
    // as a picture instead, as "Insert an image" would.
    void chooseAttachment(Prompts &prompts, const QString &notesFileName = QString());
    QString attachFile(const QString &path);
    // Files dropped from the file manager: each attached, or put in as a
    // picture, in turn; a folder or a file that cannot be read is named with
    // the reason.
    void dropFiles(const QList<QUrl> &files, Prompts &prompts);

private:
    bool editable() const;
    // What the note can still take: the limit less the body as it would be stored.
    qint64 room() const;

    NoteEditor &m_editor;
    std::function<QDateTime()> m_now;
    QString m_lastPictureFolder;
    QString m_lastAttachmentFolder;
    QLocale m_locale;
    qint64 m_noteLimit = notesfile::MaxBodySize;
};

} // namespace corvanta
