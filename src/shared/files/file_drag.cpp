#include "shared/files/file_drag.h"

#include <QMimeData>

#include "shared/files/native_names.h"

namespace lumipane {

namespace {

// Hands out its list as written: QMimeData would keep a "text/uri-list" as QUrls, which turn a
// percent-encoded byte that is not UTF-8 into a replacement mark, and the receiver would look
// for another name.
class UriListData : public QMimeData
{
public:
    explicit UriListData(QByteArray uriList)
        : m_uriList(std::move(uriList))
    { }

    QStringList formats() const override { return { uriListType() }; }
    bool hasFormat(const QString &mimeType) const override { return mimeType == uriListType(); }

protected:
    QVariant retrieveData(const QString &mimeType, QMetaType type) const override
    {
        if (mimeType == uriListType())
            return m_uriList;
        return QMimeData::retrieveData(mimeType, type);
    }

private:
    static QString uriListType() { return QStringLiteral("text/uri-list"); }
    QByteArray m_uriList;
};

} // namespace

QMimeData *fileDragData(const QStringList &paths)
{
    QByteArray uriList;
    for (const QString &path : paths)
        uriList += "file://" + nativeName(absoluteCleanPath(path)).toPercentEncoding("/") + "\r\n";
    return new UriListData(uriList);
}

} // namespace lumipane
