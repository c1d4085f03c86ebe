// Must not compile: tree and editor are sibling rooms.
#include "editor/NotePane.h"
