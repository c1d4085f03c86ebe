#pragma once

#include <QFrame>
#include <QString>

class QLabel;

namespace corvanta {

// The sentences the information panel shows about the file or a notebook.
struct NodeInfoTexts {
    QString heading;   // RzLabel1
    QString name;      // RzLabel3
    QString notebooks; // RzLabel4
    QString notes;     // RzLabel5
    QString modified;  // RzLabel6
};

// About the whole file: all notebooks and note pages of the document.
NodeInfoTexts fileInfoTexts(const QString &fileName, bool modified, int notebooks, int notes);
// About a notebook: its direct children only.
NodeInfoTexts notebookInfoTexts(const QString &name, int childNotebooks, int childNotes);

// The white panel shown instead of the editor while no note page is edited.
class NodeInfoPanel : public QFrame {
    Q_OBJECT
public:
    explicit NodeInfoPanel(QWidget *parent = nullptr);

    void setTexts(const NodeInfoTexts &texts);
    void clearHeading();
    // The file's logo (Image2) or the notebook's (Image4).
    void showFileLogo(bool file);

    QString heading() const;
    QString name() const;
    QString notebooks() const;
    QString notes() const;
    QString modified() const;
    bool showsFileLogo() const;

private:
    QLabel *m_image2;
    QLabel *m_image4;
    QLabel *m_rzLabel1;
    QLabel *m_rzLabel3;
    QLabel *m_rzLabel4;
    QLabel *m_rzLabel5;
    QLabel *m_rzLabel6;
};

} // namespace corvanta
