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
// Each icon holds 16, 24 and 32 pixel pictures; QIcon derives the disabled
// form. Icons are rendered on every call, so keep the ones you use.
QIcon imageList1(int index);

// One picture of the list at size x size pixels, on a transparent background.
QPixmap imageListPixmap(int index, int size);

} // namespace corvanta
