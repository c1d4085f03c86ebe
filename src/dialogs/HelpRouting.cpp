#include "dialogs/HelpRouting.h"

#include "dialogs/HelpWindow.h"

namespace corvanta {
namespace {

void showInHelpWindow(const QString &topic)
{
    showHelpTopic(topic);
}

HelpTopicHandler &helpTopicHandler()
{
    static HelpTopicHandler handler = showInHelpWindow;
    return handler;
}

} // namespace

void setHelpTopicHandler(HelpTopicHandler handler)
{
    helpTopicHandler() = handler ? std::move(handler) : HelpTopicHandler(showInHelpWindow);
}

void openHelpTopic(const QString &topic)
{
    // Copy first: the handler may replace itself while it runs.
    const HelpTopicHandler handler = helpTopicHandler();
    if (handler)
        handler(topic);
}

} // namespace corvanta
