#pragma once

#include "contracts/Prompts.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace corvanta {

// File > Import...: the kind of source (a CherryTree document in XML or
// SQLite, a Markdown folder, HTML files, a folder of text files) and the
// file or folder, typed or found with Browse.
class ImportDialog : public QDialog {
    Q_OBJECT
public:
    ImportDialog(const ImportChoice &initial, QWidget *parent);

    ImportChoice choice() const;

private:
    void browse();
    void updateOk();
    static QString fileFilter(ImportFormat format);

    QComboBox *m_format;
    QLineEdit *m_source;
    QPushButton *m_ok;
};

} // namespace corvanta
