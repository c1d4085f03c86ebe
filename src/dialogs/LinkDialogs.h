#pragma once

#include <QDialog>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QSpinBox;

namespace corvanta {

// The dialogs of links and pictures behind the prompts seam.

// The address a link leads to, as the user typed it.
std::optional<QString> runLinkAddressDialog(const QString &initial, QWidget *parent);

// Finds a note by name as the user types: the list shows the notes whose
// name (with the notebooks above it) holds the typed text; Enter or a
// double-click takes the highlighted one.
class NoteFinder : public QDialog {
    Q_OBJECT
public:
    NoteFinder(const QStringList &notes, QWidget *parent = nullptr);
    // The index in the notes given of the highlighted note, or -1.
    int chosen() const;
    QLineEdit *nameBox() const { return m_name; }
    QListWidget *list() const { return m_list; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void filter(const QString &text);
    QStringList m_notes;
    QLineEdit *m_name = nullptr;
    QListWidget *m_list = nullptr;
};

// A picture's shown width and height; with "Keep proportions" ticked a
// change of one side changes the other to keep the picture's own shape.
class PictureSizeDialog : public QDialog {
    Q_OBJECT
public:
    PictureSizeDialog(const QSize &shown, const QSize &natural, QWidget *parent = nullptr);
    QSize size() const;
    QSpinBox *widthBox() const { return m_width; }
    QSpinBox *heightBox() const { return m_height; }

private:
    void follow(QSpinBox *changed, QSpinBox *other, double ratio);
    QSize m_natural;
    QSpinBox *m_width = nullptr;
    QSpinBox *m_height = nullptr;
    QCheckBox *m_keep = nullptr;
    bool m_following = false;
};

} // namespace corvanta
