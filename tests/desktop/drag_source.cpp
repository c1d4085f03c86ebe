// A window that drags files, as a file manager does: a press on it starts a
// drag of the files named on the command line (text/uri-list and their
// paths as text). The desktop checks move the mouse with xdotool.
#include <QApplication>
#include <QDrag>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>

namespace {

class DragSource : public QLabel {
public:
    explicit DragSource(QList<QUrl> files) : m_files(std::move(files))
    {
        setWindowTitle(QStringLiteral("drag source"));
        setText(QStringLiteral("drag me"));
        setAlignment(Qt::AlignCenter);
        resize(160, 100);
    }

protected:
    void mousePressEvent(QMouseEvent *) override
    {
        auto *data = new QMimeData;
        data->setUrls(m_files);
        QStringList paths;
        for (const QUrl &file : m_files)
            paths << file.toLocalFile();
        data->setText(paths.join(u'\n'));
        auto *drag = new QDrag(this);
        drag->setMimeData(data);
        drag->exec(Qt::CopyAction);
    }

private:
    QList<QUrl> m_files;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QList<QUrl> files;
    for (const QString &path : app.arguments().mid(1))
        files << QUrl::fromLocalFile(path);
    DragSource source(files);
    source.show();
    return app.exec();
}
