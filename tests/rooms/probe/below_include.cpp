// Compiles: a room sees its own and those below it.
#include "tree/TreePane.h"
#include "widgets/TreeIcons.h"
#include "notebody/NoteBody.h"
#include "document/Document.h"
