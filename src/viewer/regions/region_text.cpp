#include "viewer/regions/region_text.h"

#include <array>
#include <climits>
#include <cstdint>

#include <QList>
#include <QStringList>

#include "shared/errors/errors.h"
#include "shared/errors/prompts.h"
#include "viewer/regions/external_region.h"
#include "viewer/regions/region_shapes.h"

namespace lumipane {

namespace {

// A fault of one line; buildRegion adds the line number.
struct LineError
{
    QString message;
};

[[noreturn]] void fail(const QString &message)
{
    throw LineError { message };
}

[[noreturn]] void failAt(const char *message, qsizetype position)
{
    fail(QLatin1String(message) + QString::number(position));
}

QString asciiUpper(const QString &text)
{
    QString upper = text;
    for (QChar &c : upper)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 'a' + 'A');
    return upper;
}

// 32-bit signed arithmetic that wraps, as the window system's integers do.
int wrapped(std::int64_t value)
{
    return static_cast<int>(static_cast<std::uint32_t>(value));
}

// Nesting of parentheses and signs that one parameter may use; deeper ones are refused instead
// of running out of stack.
constexpr int MaxDepth = 256;

struct Geometry
{
    int x, c, r, b, w, h, y;
};

Geometry geometryOf(const RegionContext &context)
{
    const DesignOffsets d = context.designMode ? designOffsets(context.borderStyle, context.metrics)
                                               : DesignOffsets {};
    const bool smallCaption = context.borderStyle == BorderStyle::ToolWindow
        || context.borderStyle == BorderStyle::SizeToolWindow;
    const int caption
        = smallCaption ? context.metrics.smallCaptionHeight : context.metrics.captionHeight;
    const std::int64_t originX = context.clientOrigin.x(), originY = context.clientOrigin.y();
    Geometry g;
    g.x = wrapped(originX - context.left - d.dx);
    g.c = wrapped(originY - context.top - d.dy);
    g.r = wrapped(originX + context.clientWidth - context.left - d.dx);
    g.b = wrapped(originY + context.clientHeight - context.top - d.dy);
    g.w = wrapped(std::int64_t(context.width) - d.dw);
    g.h = wrapped(std::int64_t(context.height) - d.dh);
    g.y = wrapped(originY - context.top - caption - d.dy);
    return g;
}

// One parameter: expression = term {(+|-) term}, term = factor {(*|/) factor},
// factor = ( expression ) | - factor | numeral | geometry letter.
class Expression
{
public:
    Expression(QStringView parameter, const Geometry &geometry)
        : m_text(parameter.toString() + QLatin1Char(' '))
        , m_geometry(geometry)
    { }

    int evaluate() { return expression(); }

private:
    QChar current() const { return m_text.at(m_index); }
    qsizetype position() const { return m_index + 1; }

    int expression()
    {
        int value = term();
        while (current() == u'+' || current() == u'-') {
            const bool add = current() == u'+';
            ++m_index;
            const int right = term();
            value = wrapped(add ? std::int64_t(value) + right : std::int64_t(value) - right);
        }
        return value;
    }

    int term()
    {
        int value = factor();
        while (current() == u'*' || current() == u'/') {
            const bool multiply = current() == u'*';
            const qsizetype operatorPosition = position();
            ++m_index;
            const int right = factor();
            if (multiply)
                value = wrapped(std::int64_t(value) * right);
            else if (right == 0)
                failAt("Division by zero in position ", operatorPosition);
            else
                value = wrapped(std::int64_t(value) / right);
        }
        return value;
    }

    int factor()
    {
        if (++m_depth > MaxDepth)
            failAt("Expression too deep in position ", position());
        const int value = plainFactor();
        --m_depth;
        return value;
    }

    int plainFactor()
    {
        const QChar c = current();
        if (c == u'(') {
            ++m_index;
            const int value = expression();
            if (current() != u')')
                failAt("')' expected in position ", position());
            ++m_index;
            return value;
        }
        if (c == u'-') {
            ++m_index;
            return wrapped(-std::int64_t(factor()));
        }
        if (c >= u'0' && c <= u'9')
            return numeral();
        if (const std::optional<int> letter = geometryLetter(c)) {
            ++m_index;
            return *letter;
        }
        failAt("Syntax error in position ", position());
    }

    std::optional<int> geometryLetter(QChar c) const
    {
        switch (c.unicode()) {
        case 'X':
            return m_geometry.x;
        case 'C':
            return m_geometry.c;
        case 'R':
            return m_geometry.r;
        case 'B':
            return m_geometry.b;
        case 'W':
            return m_geometry.w;
        case 'H':
            return m_geometry.h;
        case 'Y':
            return m_geometry.y;
        default:
            return std::nullopt;
        }
    }

    static int digitValue(QChar c, int base)
    {
        if (c >= u'0' && c <= u'9')
            return c.unicode() - '0';
        if (base == 16 && c >= u'A' && c <= u'F')
            return c.unicode() - 'A' + 10;
        return -1;
    }

    // Decimal up to 2147483647; hexadecimal after 0X up to eight digits' worth, read as the
    // 32-bit pattern (0XFFFFFFFF is -1).
    int numeral()
    {
        const qsizetype start = position();
        int base = 10;
        std::uint64_t limit = INT_MAX;
        if (current() == u'0' && m_text.at(m_index + 1) == u'X') {
            base = 16;
            limit = UINT32_MAX;
            m_index += 2;
            if (digitValue(current(), base) < 0)
                failAt("Syntax error in position ", position());
        }
        std::uint64_t value = 0;
        for (int digit; (digit = digitValue(current(), base)) >= 0; ++m_index) {
            value = value * base + digit;
            if (value > limit)
                failAt("Number out of range in position ", start);
        }
        return wrapped(std::int64_t(value));
    }

    QString m_text;
    const Geometry &m_geometry;
    qsizetype m_index = 0;
    int m_depth = 0;
};

int evaluate(QStringView parameter, const Geometry &geometry)
{
    return Expression(parameter, geometry).evaluate();
}

enum class Operation { Or, And, Xor, Diff };

struct Level
{
    Operation operation = Operation::Or;
    std::optional<QRegion> region; // none until the level's first element
};

constexpr int MaxLevels = 15;

class Evaluation
{
public:
    Evaluation(const RegionContext &context, Prompts &prompts)
        : m_context(context)
        , m_geometry(geometryOf(context))
        , m_prompts(prompts)
    { }

    void line(QStringView text)
    {
        if (text.isEmpty())
            return; // a line without a command changes nothing
        const QStringView arguments = text.mid(1);
        switch (text.front().unicode()) {
        case 'R': {
            const QList<int> p = parameters(arguments, 3);
            add(rectangleShape(p[0], p[1], p[2], p[3]));
            break;
        }
        case 'E': {
            const QList<int> p = parameters(arguments, 3);
            add(ellipseShape(p[0], p[1], p[2], p[3]));
            break;
        }
        case 'U': {
            const QList<int> p = parameters(arguments, 5);
            add(roundedRectangleShape(p[0], p[1], p[2], p[3], p[4], p[5]));
            break;
        }
        case 'L':
        case 'W':
            add(polygon(arguments, text.front() == u'L' ? Qt::OddEvenFill : Qt::WindingFill));
            break;
        case 'T':
            placedExternal(arguments);
            break;
        case 'O':
            current().operation = Operation::Or;
            break;
        case 'A':
            current().operation = Operation::And;
            break;
        case 'X':
            current().operation = Operation::Xor;
            break;
        case 'D':
            current().operation = Operation::Diff;
            break;
        case '{':
            if (m_levelCount == MaxLevels)
                fail(QStringLiteral("Too many brackets"));
            m_levels[m_levelCount++] = Level {};
            break;
        case '}': {
            if (m_levelCount == 1)
                fail(QStringLiteral("'}' without '{'"));
            std::optional<QRegion> block = std::move(current().region);
            --m_levelCount;
            if (block)
                add(std::move(*block));
            break;
        }
        default:
            fail(QStringLiteral("Unknown command"));
        }
    }

    std::optional<QRegion> result() { return std::move(m_levels[0].region); }

private:
    Level &current() { return m_levels[m_levelCount - 1]; }

    void add(QRegion element)
    {
        Level &level = current();
        if (!level.region) {
            level.region = std::move(element);
            return;
        }
        QRegion &into = *level.region;
        switch (level.operation) {
        case Operation::Or:
            into = into.united(element);
            break;
        case Operation::And:
            into = into.intersected(element);
            break;
        case Operation::Xor:
            into = into.xored(element);
            break;
        case Operation::Diff:
            into = into.subtracted(element);
            break;
        }
    }

    // The comma count is checked over the whole text before anything is evaluated.
    QList<int> parameters(QStringView arguments, qsizetype commas)
    {
        if (arguments.count(u',') != commas)
            fail(QStringLiteral("Invalid number of parameters"));
        return evaluated(arguments);
    }

    QList<int> evaluated(QStringView arguments)
    {
        QList<int> values;
        for (QStringView parameter : arguments.split(u','))
            values << evaluate(parameter, m_geometry);
        return values;
    }

    QRegion polygon(QStringView arguments, Qt::FillRule rule)
    {
        const qsizetype commas = arguments.count(u',');
        if (commas < 5 || commas % 2 == 0)
            fail(QStringLiteral("Invalid number of parameters"));
        const QList<int> p = evaluated(arguments);
        QList<QPoint> points;
        for (qsizetype i = 0; i + 1 < p.size(); i += 2)
            points << QPoint(p[i], p[i + 1]);
        return polygonShape(points, rule);
    }

    void placedExternal(QStringView arguments)
    {
        if (arguments.size() < 3)
            fail(QStringLiteral("Syntax error"));
        const QChar horizontal = arguments[0];
        const QChar vertical = arguments[1];
        QStringView rest = arguments.mid(2);
        const qsizetype firstComma = rest.indexOf(u',');
        if (firstComma < 0)
            fail(QStringLiteral("Invalid number of parameters"));
        const int x = evaluate(rest.left(firstComma), m_geometry);
        rest = rest.mid(firstComma + 1);
        const qsizetype secondComma = rest.indexOf(u',');
        if (secondComma < 0)
            fail(QStringLiteral("Invalid number of parameters"));
        const int y = evaluate(rest.left(secondComma), m_geometry);
        const QString name = rest.mid(secondComma + 1).toString();

        ExternalRegion *found = m_context.firstExternal;
        while (found && asciiUpper(found->name()) != name)
            found = found->next();
        if (!found) {
            m_prompts.message(
                QStringLiteral("External region ") + name + QStringLiteral(" not found"));
            return;
        }
        const std::optional<QRegion> copy = found->regionCopy();
        if (!copy)
            return;
        const QSize source = found->sourceSize();
        const QRect bounds = copy->boundingRect();
        std::int64_t left = bounds.left(), top = bounds.top();
        std::int64_t right = left + bounds.width(), bottom = top + bounds.height();
        if (source.width() != -1) {
            left = 0;
            right = source.width();
        }
        if (source.height() != -1) {
            top = 0;
            bottom = source.height();
        }
        const int dx = offset(horizontal, u'L', u'R', x, left, right);
        const int dy = offset(vertical, u'T', u'B', y, top, bottom);
        add(movedShape(*copy, dx, dy));
    }

    static int offset(QChar anchor, char16_t low, char16_t high, int to, std::int64_t lowEdge,
        std::int64_t highEdge)
    {
        if (anchor == low)
            return wrapped(to - lowEdge);
        if (anchor == high)
            return wrapped(to - highEdge);
        if (anchor == u'C')
            return wrapped(to - std::int64_t(wrapped(lowEdge + highEdge) / 2));
        fail(QStringLiteral("Syntax error"));
    }

    const RegionContext &m_context;
    Geometry m_geometry;
    Prompts &m_prompts;
    std::array<Level, MaxLevels> m_levels;
    int m_levelCount = 1;
};

} // namespace

DesignOffsets designOffsets(BorderStyle style, const SystemMetrics &m)
{
    const int fx = m.dialogFrameWidth, fy = m.dialogFrameHeight;
    const int sx = m.frameWidth, sy = m.frameHeight;
    const int cap = m.captionHeight, smallCap = m.smallCaptionHeight;
    DesignOffsets d;
    switch (style) {
    case BorderStyle::None:
        d = { sx, sy + cap, 0, 2 * sy + cap };
        break;
    case BorderStyle::Single:
    case BorderStyle::Dialog:
        d = { sx - fx, sy - fy, 0, 2 * (sy - fy) };
        break;
    case BorderStyle::Sizeable:
        break;
    case BorderStyle::ToolWindow:
        d = { sx - fx, sy - fy + cap - smallCap, 0, 2 * (sy - fy) + cap - smallCap };
        break;
    case BorderStyle::SizeToolWindow:
        d = { 0, cap - smallCap, 0, cap - smallCap };
        break;
    }
    d.dw = 2 * d.dx;
    return d;
}

std::optional<QRegion> buildRegion(
    const QString &text, const RegionContext &context, Prompts &prompts)
{
    if (text.isEmpty())
        return std::nullopt;
    const QString upper = asciiUpper(text);
    Evaluation evaluation(context, prompts);
    qsizetype lineNumber = 0;
    for (QStringView line : QStringView(upper).split(u"\r\n")) {
        ++lineNumber;
        try {
            evaluation.line(line);
        } catch (const LineError &e) {
            throw RegionTextError(
                e.message + QStringLiteral(" in line ") + QString::number(lineNumber));
        }
    }
    return evaluation.result();
}

bool regionTextNames(const QString &text, const QString &name)
{
    return text.contains(name, Qt::CaseInsensitive);
}

QString renamedInRegionText(const QString &text, const QString &oldName, const QString &newName)
{
    if (oldName.isEmpty())
        return text;
    QString result = text;
    for (qsizetype at = result.indexOf(oldName, 0, Qt::CaseInsensitive); at >= 0;
         at = result.indexOf(oldName, at + newName.size(), Qt::CaseInsensitive))
        result.replace(at, oldName.size(), newName);
    return result;
}

} // namespace lumipane
