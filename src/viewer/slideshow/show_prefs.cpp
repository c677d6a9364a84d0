#include "viewer/slideshow/show_prefs.h"

#include "shared/integer_text.h"

namespace lumipane {

namespace {

// True when the 1-based position holds "1"; a position past the end is not "1".
bool flagAt(const QString &code, qsizetype position)
{
    return position <= code.size() && code.at(position - 1) == QLatin1Char('1');
}

} // namespace

void TShowPrefRec::SetDefaults()
{
    m_IncludeGIF = true;
    m_IncludeJPG = true;
    m_IncludeBMP = true;
    m_ShowStats = true;
    m_AdvanceMode = QStringLiteral("P");
    m_Seconds = 0;
}

void TShowPrefRec::ParseCode(const QString &code)
{
    m_IncludeGIF = flagAt(code, 1);
    m_IncludeJPG = flagAt(code, 2);
    m_IncludeBMP = flagAt(code, 3);
    if (code.size() < 4)
        return;
    const QChar mode = code.at(3);
    if (mode == QLatin1Char('C') || mode == QLatin1Char('P')) {
        m_AdvanceMode = QString(mode);
        m_ShowStats = flagAt(code, 5);
    } else if (mode == QLatin1Char('E')) {
        m_AdvanceMode = QStringLiteral("E");
        const qsizetype close = code.indexOf(QLatin1Char(']')); // 0-based
        // The seconds start at position 6 (index 5); a "]" before position 7 leaves them empty.
        const QString seconds = close >= 6 ? code.mid(5, close - 5) : QString();
        m_Seconds = StrToInt(seconds);
        m_ShowStats = flagAt(code, close + 2);
    }
}

QString TShowPrefRec::BuildCode() const
{
    QString code;
    code += m_IncludeGIF ? QLatin1Char('1') : QLatin1Char('0');
    code += m_IncludeJPG ? QLatin1Char('1') : QLatin1Char('0');
    code += m_IncludeBMP ? QLatin1Char('1') : QLatin1Char('0');
    code += m_AdvanceMode;
    if (m_AdvanceMode == QLatin1String("E"))
        code += QLatin1Char('[') + QString::number(m_Seconds) + QLatin1Char(']');
    code += m_ShowStats ? QLatin1Char('1') : QLatin1Char('0');
    return code;
}

} // namespace lumipane
