#include "viewer/slideshow/show_prefs.h"

#include "shared/text/integer_text.h"

namespace lumipane {

namespace {

// True when the 1-based position holds "1"; a position past the end is not "1".
bool flagAt(const QString &code, qsizetype position)
{
    return position <= code.size() && code.at(position - 1) == QLatin1Char('1');
}

} // namespace

void ShowPrefs::setDefaults()
{
    m_includeGif = true;
    m_includeJpg = true;
    m_includeBmp = true;
    m_includeAllFormats = false;
    m_showStats = true;
    m_advanceMode = QStringLiteral("P");
    m_seconds = 0;
}

void ShowPrefs::parseCode(const QString &code)
{
    m_includeGif = flagAt(code, 1);
    m_includeJpg = flagAt(code, 2);
    m_includeBmp = flagAt(code, 3);
    if (code.size() < 4)
        return;
    const QChar mode = code.at(3);
    if (mode == QLatin1Char('C') || mode == QLatin1Char('P')) {
        m_advanceMode = QString(mode);
        m_showStats = flagAt(code, 5);
    } else if (mode == QLatin1Char('E')) {
        m_advanceMode = QStringLiteral("E");
        const qsizetype close = code.indexOf(QLatin1Char(']')); // 0-based
        // The seconds start at position 6 (index 5); a "]" before position 7 leaves them empty.
        const QString seconds = close >= 6 ? code.mid(5, close - 5) : QString();
        m_seconds = parseInteger(seconds);
        m_showStats = flagAt(code, close + 2);
    }
}

QString ShowPrefs::buildCode() const
{
    QString code;
    code += m_includeGif ? QLatin1Char('1') : QLatin1Char('0');
    code += m_includeJpg ? QLatin1Char('1') : QLatin1Char('0');
    code += m_includeBmp ? QLatin1Char('1') : QLatin1Char('0');
    code += m_advanceMode;
    if (m_advanceMode == QLatin1String("E"))
        code += QLatin1Char('[') + QString::number(m_seconds) + QLatin1Char(']');
    code += m_showStats ? QLatin1Char('1') : QLatin1Char('0');
    return code;
}

} // namespace lumipane
