#include "widgets/TreeIcons.h"

#include "widgets/ImageList.h"

namespace corvanta {

QIcon treeIcon(TreeIcon which)
{
    switch (which) {
    case TreeIcon::ClosedNotebook:
        return imageList1(0);
    case TreeIcon::OpenNotebook:
        return imageList1(1);
    case TreeIcon::Note: {
        // A note page shows picture 4, and picture 3 while it is the selected node.
        QIcon icon;
        for (int size : {16, 24, 32}) {
            icon.addPixmap(imageListPixmap(4, size), QIcon::Normal);
            icon.addPixmap(imageListPixmap(3, size), QIcon::Selected);
        }
        return icon;
    }
    }
    return {};
}

} // namespace corvanta
