#include "documents/StatusColours.h"

#include "documents/DocumentFields.h"
#include "platform/controls/PickList.h"

#include <QHash>
#include <QPalette>
#include <QVariant>

namespace vorna::documents {

namespace {

QColor colourOf(const StatusEntry& s) { return QColor(s.red, s.green, s.blue); }

constexpr QPalette::ColorRole TextRoles[] = {QPalette::Text, QPalette::ButtonText, QPalette::WindowText};
const char* const PalettesProperty = "vornaTextPalettes";

// The palettes a control has shown, one per text colour. Each is complete in
// every role, so that giving it back hands the control the very palette it had
// before: Qt resolves nothing, and the style's drawing cache, which is keyed by
// the palette, still holds the control's pictures. A palette set on the control
// by anyone else starts the set afresh from it.
class TextPalettes : public QObject {
public:
    explicit TextPalettes(QObject* control) : QObject(control) {}

    const QPalette& forColour(const QPalette& current, const QColor& colour)
    {
        if (!holds(current))
            byColour_.clear();
        auto it = byColour_.constFind(colour.rgba());
        if (it == byColour_.cend()) {
            QPalette palette = complete(current);
            for (QPalette::ColorRole role : TextRoles)
                palette.setColor(role, colour);
            it = byColour_.insert(colour.rgba(), palette);
        }
        return *it;
    }

private:
    bool holds(const QPalette& current) const
    {
        for (const QPalette& p : byColour_)
            if (p.cacheKey() == current.cacheKey())
                return true;
        return false;
    }

    static QPalette complete(QPalette palette)
    {
        for (int group = 0; group < QPalette::NColorGroups; ++group)
            for (int role = 0; role < QPalette::NColorRoles; ++role) {
                const auto g = QPalette::ColorGroup(group);
                const auto r = QPalette::ColorRole(role);
                palette.setBrush(g, r, palette.brush(g, r));
            }
        return palette;
    }

    QHash<QRgb, QPalette> byColour_;
};

TextPalettes& palettesOf(QWidget& control)
{
    auto* palettes = static_cast<TextPalettes*>(control.property(PalettesProperty).value<QObject*>());
    if (!palettes) {
        palettes = new TextPalettes(&control);
        control.setProperty(PalettesProperty, QVariant::fromValue<QObject*>(palettes));
    }
    return *palettes;
}

}  // namespace

std::optional<QColor> StatusColour(const Variant& status)
{
    if (!status.isString())
        return std::nullopt;
    for (const StatusEntry& s : Statuses)
        if (status.stringValue() == QLatin1String(s.code))
            return colourOf(s);
    return std::nullopt;
}

void ColourFieldsByStatus(std::span<QWidget* const> controls, const db::Recordset& documents)
{
    const std::optional<QColor> colour = StatusColour(documents.field(QStringLiteral("VIGENTE")));
    if (!colour)
        return;
    for (QWidget* control : controls)
        setTextColour(*control, *colour);
}

void ColourStatusList(ui::PickList& list)
{
    const QString word = list.Text();
    for (const StatusEntry& s : Statuses) {
        if (word == QString::fromUtf8(s.word)) {
            setTextColour(list, colourOf(s));
            return;
        }
    }
}

void setTextColour(QWidget& control, const QColor& colour)
{
    const QPalette& current = control.palette();
    bool same = true;
    for (QPalette::ColorRole role : TextRoles)
        same = same && current.color(role) == colour;
    if (same)
        return;
    control.setPalette(palettesOf(control).forColour(current, colour));
}

QColor textColour(const QWidget& control) { return control.palette().color(QPalette::Text); }

}  // namespace vorna::documents
