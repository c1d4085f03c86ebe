#pragma once

#include <QIcon>
#include <QPixmap>

namespace corvanta {

// The program's toolbar and tree pictures, drawn in code so that no button or
// tree node ever goes without one, whatever the icon theme of the machine.
//
// Indexes: 0 closed notebook, 1 open notebook, 2 folder, 3 selected note,
// 4 note, 5 clock, 6 new notebook, 7 new sub notebook, 8 bold, 9 date,
// 10 date and time, 11 e-mail, 12 text backup, 14 help, 15 web site,
// 16 italic, 17 new file, 18 open file, 19 break line, 20 print, 21 save,
// 22 search, 23 settings, 24 vertical view, 25 new note, 26 underline,
// 30 align left, 31 centre, 32 align right, 33 justify, 35 font,
// 36 horizontal view. The indexes nothing uses (13, 27-29, 34) and any index
// outside 0-36 give a plain blank page.
//
// The pictures by name; the values are the list's indexes.
enum class PictureIndex {
    ClosedNotebook = 0,
    OpenNotebook = 1,
    Folder = 2,
    SelectedNote = 3,
    Note = 4,
    Time = 5,
    NewNotebook = 6,
    NewSubNotebook = 7,
    Bold = 8,
    Date = 9,
    DateAndTime = 10,
    Email = 11,
    TextBackup = 12,
    Help = 14,
    Web = 15,
    Italic = 16,
    NewFile = 17,
    OpenFile = 18,
    BreakLine = 19,
    Print = 20,
    Save = 21,
    Search = 22,
    Settings = 23,
    VerticalView = 24,
    NewNote = 25,
    Underline = 26,
    AlignLeft = 30,
    AlignCentre = 31,
    AlignRight = 32,
    Justify = 33,
    Font = 35,
    HorizontalView = 36,
    StrikeOut = 37,
    BulletedList = 38,
    NumberedList = 39,
    CheckList = 40,
    InlineCode = 41,
    IndentList = 42,
    OutdentList = 43,
    Table = 44,
};

// Each icon holds 16, 24 and 32 pixel pictures, drawn the first time the
// icon is shown or asked about; QIcon derives the disabled form. Each call
// makes a new icon, so keep the ones you use.
QIcon imageList1(int index);

// One picture of the list at size x size pixels, on a transparent background.
QPixmap imageListPixmap(int index, int size);

inline QIcon imageList1(PictureIndex picture)
{
    return imageList1(int(picture));
}

} // namespace corvanta
