// Must not compile: app is a room above notebody.
#include "app/MainForm.h"
