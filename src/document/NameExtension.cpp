/*
 * Carries a name the node record cannot hold through the file, as a tail behind the body bytes.
 * nameExtension builds the tail; takeNameExtension parses it backwards from the end, the one place
 * it can be found. The record's name bytes must be set before reading, because the tail is matched
 * against them.
 */
#include "document/NameExtension.h"

#include <QStringDecoder>
#include <QtEndian>

#include <cstring>

namespace corvanta {
namespace {

quint16 nameCheck(QByteArrayView name)
{
    return qChecksum(name, Qt::ChecksumIso3309);
}

// The name an extension of `stored` holds, or a null string; `size` is set
// to the extension's size.
QString extensionName(QByteArrayView stored, qsizetype &size)
{
    using namespace nameextension;
    if (stored.size() <= FixedSize || !stored.endsWith(QByteArrayView(Marker, MarkerSize)))
        return {};
    const char *fixed = stored.data() + stored.size() - FixedSize;
    const quint16 check = qFromLittleEndian<quint16>(fixed);
    const quint16 length = qFromLittleEndian<quint16>(fixed + 2);
    // The length comes from the file, so it is bounded before slicing: of 20 stored bytes 12 are
    // fixed, and a length of 9 is refused.
    if (length == 0 || length > MaxNameBytes || length > stored.size() - FixedSize)
        return {};
    const QByteArrayView bytes = stored.sliced(stored.size() - FixedSize - length, length);
    if (nameCheck(bytes) != check)
        return {};
    // ConvertInitialBom keeps a leading U+FEFF in the name; by default the decoder drops it.
    QStringDecoder fromUtf8(QStringConverter::Utf8,
                            QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    QString name = fromUtf8(bytes);
    if (fromUtf8.hasError() || name.isEmpty())
        return {};
    size = FixedSize + length;
    return name;
}

} // namespace

QByteArray nameExtension(const TNodeRec &rec)
{
    if (rec.FullName.isEmpty())
        return {};
    const QByteArray name = rec.FullName.toUtf8();
    QByteArray extension = name;
    char fixed[4];
    qToLittleEndian<quint16>(nameCheck(name), fixed);
    qToLittleEndian<quint16>(quint16(name.size()), fixed + 2);
    extension.append(fixed, sizeof fixed);
    extension.append(nameextension::Marker, nameextension::MarkerSize);
    return extension;
}

qsizetype takeNameExtension(QByteArrayView stored, TNodeRec &rec)
{
    qsizetype size = 0;
    const QString name = extensionName(stored, size);
    // A lone Greek omega has the record bytes "?"; if the record says "Plan" instead, the tail is
    // stale and counts as body.
    if (name.isNull() || name.size() > TNodeRec::MaxFullNameLength || TNodeRec::recordHolds(name) ||
        TNodeRec::recordNameBytes(name) != rec.nameBytes())
        return stored.size();
    rec.FullName = name;
    return stored.size() - size;
}

} // namespace corvanta
