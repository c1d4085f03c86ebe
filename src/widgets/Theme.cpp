#include "widgets/Theme.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

#include <iterator>
#include <vector>

namespace corvanta {
namespace {

// The kinds of widget a platform theme may give palettes of their own
// (Qt takes them from the theme at start-up). Left alone, a menu would keep
// the system's light colours under the dark theme while what opens from it
// follows the theme.
constexpr const char *ThemedClasses[] = {"QMenu",     "QMenuBar",        "QToolButton", "QAbstractButton",
                                         "QCheckBox", "QRadioButton",    "QHeaderView", "QAbstractItemView",
                                         "QTabBar",   "QLabel",          "QGroupBox",   "QTextEdit",
                                         "QLineEdit", "QMessageBoxLabel"};

// What the system gave before any theme was applied.
struct SystemLook {
    QString style;
    QPalette palette;
    std::vector<QPalette> classPalettes; // of ThemedClasses, in order
};

const SystemLook &systemLook()
{
    static const SystemLook look = [] {
        SystemLook system{QApplication::style()->name(), QApplication::palette(), {}};
        for (const char *name : ThemedClasses)
            system.classPalettes.push_back(QApplication::palette(name));
        return system;
    }();
    return look;
}

// The whole program in `palette`, the kinds of widget the platform theme
// coloured included.
void usePalette(const QPalette &palette, const std::vector<QPalette> *perClass = nullptr)
{
    QApplication::setPalette(palette);
    for (size_t i = 0; i < std::size(ThemedClasses); ++i)
        QApplication::setPalette(perClass ? (*perClass)[i] : palette, ThemedClasses[i]);
}

QPalette darkPalette()
{
    const QColor window(53, 53, 53), base(35, 35, 35), text(230, 230, 230), dim(128, 128, 128);
    const QColor accent(42, 130, 218);
    QPalette palette;
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, window);
    palette.setColor(QPalette::ToolTipBase, window);
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, dim);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, window);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::BrightText, QColor(255, 96, 96));
    palette.setColor(QPalette::Link, accent.lighter(130));
    palette.setColor(QPalette::LinkVisited, accent.lighter(110));
    palette.setColor(QPalette::Highlight, accent);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Light, window.lighter(150));
    palette.setColor(QPalette::Midlight, window.lighter(125));
    palette.setColor(QPalette::Mid, window.darker(120));
    palette.setColor(QPalette::Dark, window.darker(150));
    palette.setColor(QPalette::Shadow, Qt::black);
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::HighlightedText})
        palette.setColor(QPalette::Disabled, role, dim);
    palette.setColor(QPalette::Disabled, QPalette::Highlight, window.lighter(130));
    return palette;
}

void useStyle(const QString &name)
{
    // Only a change: setting a style again rebuilds every widget's look.
    if (QApplication::style()->name().compare(name, Qt::CaseInsensitive) != 0)
        QApplication::setStyle(QStyleFactory::create(name));
}

} // namespace

void applyTheme(Theme theme)
{
    const SystemLook &system = systemLook();
    switch (theme) {
    case Theme::System:
        useStyle(system.style);
        usePalette(system.palette, &system.classPalettes);
        break;
    case Theme::Light:
        useStyle(QStringLiteral("Fusion"));
        usePalette(QApplication::style()->standardPalette());
        break;
    case Theme::Dark:
        useStyle(QStringLiteral("Fusion"));
        usePalette(darkPalette());
        break;
    }
}

} // namespace corvanta
