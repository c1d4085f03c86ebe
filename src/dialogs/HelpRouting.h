#pragma once

#include <QString>

#include <functional>

namespace corvanta {

// Every help request of the program (the question boxes' help buttons, the
// Help menu, the dialogs) goes through openHelpTopic(), which calls the
// handler installed here, so tests can watch the requests. An empty handler
// puts back the default, the program's help window (showHelpTopic()).
using HelpTopicHandler = std::function<void(const QString &topic)>;
void setHelpTopicHandler(HelpTopicHandler handler);
// A topic name or a full help address ("<help file>::/<topic path>").
void openHelpTopic(const QString &topic);

} // namespace corvanta
