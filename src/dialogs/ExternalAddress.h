#pragma once

#include <QUrl>

#include <functional>

class QWidget;

namespace corvanta {

// The maker's addresses (from the build's project settings).
QUrl webSiteUrl();
QUrl supportMailUrl();
QUrl generalMailUrl();

// Opens a web or mail address with the desktop's program for it. When no
// program takes it, says so in a small window that shows the address ready
// to be copied. False when that is known at once; where the desktop's
// opener answers only when it ends (xdg-open), true, and the window comes
// once it has said that it failed.
bool openAddress(const QUrl &url, QWidget *parent);

// What asks the desktop; tests replace it. An empty opener puts back the
// default, the desktop's own opener.
using AddressOpener = std::function<bool(const QUrl &url)>;
void setAddressOpener(AddressOpener opener);

} // namespace corvanta
