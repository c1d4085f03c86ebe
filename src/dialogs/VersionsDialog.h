#pragma once

#include "document/EarlierVersions.h"

#include <QDialog>

#include <vector>

class QDialogButtonBox;
class QTreeWidget;

namespace corvanta {

// File › Restore an earlier version: the versions kept of the open notes
// file, newest first, with the moment each was saved, its size and its
// counts; Open (or Enter, or a double click) takes the one selected.
class VersionsDialog : public QDialog {
    Q_OBJECT
public:
    explicit VersionsDialog(const std::vector<EarlierVersion> &versions, QWidget *parent = nullptr);

    // The index of the version selected, -1 with none.
    int chosen() const;
    QTreeWidget *list() const { return m_list; }

private:
    QTreeWidget *m_list;
    QDialogButtonBox *m_buttons;
};

} // namespace corvanta
