#include "documents/StatusColours.h"

#include "documents/DocumentFields.h"
#include "platform/controls/PickList.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QPalette>

namespace vorna::documents {

namespace {

QColor colourOf(const StatusEntry& s) { return QColor(s.red, s.green, s.blue); }

constexpr QPalette::ColorRole TextRoles[] = {QPalette::Text, QPalette::ButtonText, QPalette::WindowText};

// The palettes a control has shown, one per text colour. Each is complete in
// every role, so that giving it back hands the control the very palette it had
// before: Qt resolves nothing, and the style's drawing cache, which is keyed by
// the palette, still holds the control's pictures. A palette set on the control
// by anyone else starts the set afresh from it.
class TextPalettes : public QObject {
public:
    explicit TextPalettes(QWidget* control) : QObject(control), control_(control)
    {
        registry().insert(control, this);
        // A box with scroll bars keeps their colours: they show no text, and
        // redrawing a tall scroll bar costs more than the rest of a show.
        // (Their palettes, complete, no longer follow the box's.)
        if (auto* area = qobject_cast<QAbstractScrollArea*>(control))
            for (QWidget* part : area->findChildren<QWidget*>())
                if (part != area->viewport() && !area->viewport()->isAncestorOf(part))
                    part->setPalette(complete(part->palette()));
    }

    ~TextPalettes() override { registry().remove(control_); }

    static TextPalettes& of(QWidget& control)
    {
        TextPalettes* palettes = registry().value(&control);
        return palettes ? *palettes : *new TextPalettes(&control);
    }

    const QPalette& forColour(const QPalette& current, const QColor& colour)
    {
        if (!holds(current))
            byColour_.clear();
        auto it = byColour_.constFind(colour.rgba());
        if (it == byColour_.cend()) {
            QPalette palette = complete(current);
            for (QPalette::ColorRole role : TextRoles)
                palette.setColor(role, colour);
            it = byColour_.insert(colour.rgba(), {palette, palette.cacheKey()});
        }
        return it->palette;
    }

private:
    // A palette kept with its key, which is not cheap to work out.
    struct Kept {
        QPalette palette;
        qint64 key;
    };

    bool holds(const QPalette& current) const
    {
        const qint64 key = current.cacheKey();
        for (const Kept& p : byColour_)
            if (p.key == key)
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

    // Each control's set, which goes with the control; kept for the life of the
    // program, since a control may outlive any static.
    static QHash<const QWidget*, TextPalettes*>& registry()
    {
        static auto* sets = new QHash<const QWidget*, TextPalettes*>;
        return *sets;
    }

    const QWidget* control_;
    QHash<QRgb, Kept> byColour_;
};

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
    const QPalette& next = TextPalettes::of(control).forColour(current, colour);
    if (qobject_cast<QAbstractScrollArea*>(&control) && !control.testAttribute(Qt::WA_UpdatesDisabled)) {
        // Of a box with scroll bars only the text area shows the colour, and it
        // redraws itself; the frame and the scroll bars around it are left as
        // they are drawn.
        control.setAttribute(Qt::WA_UpdatesDisabled, true);
        control.setPalette(next);
        control.setAttribute(Qt::WA_UpdatesDisabled, false);
        return;
    }
    control.setPalette(next);
}

QColor textColour(const QWidget& control) { return control.palette().color(QPalette::Text); }

}  // namespace vorna::documents
