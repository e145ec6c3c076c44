/*
 * Runs a record window's search on a recordset that shares the window's position. search chooses a
 * code look-up when the trimmed code box has text, else a name listing, else a request for either.
 * The code look-up finds the first row whose key matches and calls show. The name listing fills
 * the list with every matching name and stores each row's bookmark as the item data, and pick
 * returns to that bookmark. Every miss goes through notFound, which shows the message, ends the
 * shown state if a callback was given and hides the list.
 */
#include "common/NameFragmentSearch.h"

#include "common/RecordWindowPatternFields.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/Twips.h"
#include "platform/database/CriteriaText.h"
#include "platform/runtime/Runtime.h"

namespace vorna {

namespace {

}  // namespace

NameFragmentSearch::NameFragmentSearch(db::Recordset recordset, NameFragmentSearchSpec design,
                                       std::function<void()> show, std::function<void()> endShown)
    : rs_(std::move(recordset)), design_(std::move(design)), show_(std::move(show)), endShown_(std::move(endShown))
{
    // Falling back to codeNotFound means a failed name search still has a text to show.
    if (design_.nameNotFound.isEmpty())
        design_.nameNotFound = design_.codeNotFound;
}

void NameFragmentSearch::search()
{
    // Only the code is trimmed, so a name box holding just blanks still starts a name listing.
    if (!rt::Trim(record::boxText(design_.codeBox)).isEmpty())
        findByCode();
    else if (!record::boxText(design_.nameBox).isEmpty())
        listByName();
    else
        msg::notFound(design_.enterCodeOrName);
}

bool NameFragmentSearch::findByCode()
{
    // The key is a number: a code box holding anything else (pasted) finds
    // nothing rather than making the criteria unreadable.
    if (const auto code = db::wholeNumber(record::boxText(design_.codeBox))) {
        // The criteria is the key field, " = " and the number's text, for example "CODIGO = 30".
        rs_.FindFirstAsStored(design_.codeField + QStringLiteral(" = ") + *code);
        if (!rs_.NoMatch()) {
            show_();
            return true;
        }
    }
    // A code that is not a number and a code with no matching row both end here.
    notFound(design_.codeNotFound);
    return false;
}

bool NameFragmentSearch::listByName()
{
    ui::ListBox* list = design_.list;
    list->setVisible(true);
    if (design_.listPlace) {
        const QRect& r = *design_.listPlace;
        ui::placeTwips(list, r.x(), r.y(), r.width(), r.height());
    }
    list->raise();
    const QString criteria = db::containsCriteria(design_.nameField, record::boxText(design_.nameBox));
    rs_.FindFirst(criteria);
    if (rs_.NoMatch()) {
        notFound(design_.nameNotFound);
        return false;
    }
    // One letter may match every client: the names go into the list at once.
    QStringList names;
    QVariantList marks;
    // This is a do-while because FindFirst already stands on a match; FindNext with the same
    // criteria moves through the table until NoMatch.
    do {
        const Variant name = rs_.field(design_.nameField);
        // A null name becomes an empty item, so names and marks stay paired by index.
        names << (name.isNull() ? QString() : rt::CStr(name));
        marks << QVariant::fromValue(rs_.bookmark());
        rs_.FindNext(criteria);
    } while (!rs_.NoMatch());
    // The new names are added after what the list already holds, because nothing here clears the
    // list.
    list->AddItems(names, marks);
    if (design_.showLastFound)
        show_();
    return true;
}

void NameFragmentSearch::pick()
{
    ui::ListBox* list = design_.list;
    const int index = list->ListIndex();
    // When no item is chosen the method returns at once and the list stays shown.
    if (index < 0)
        return;
    const Variant mark = list->ItemData(index).value<Variant>();
    try {
        rs_.setBookmark(mark);
        show_();
    } catch (const EngineError& e) {
        // Another workstation deleted the row since it was listed.
        if (e.number() != err::RecordDeleted && e.number() != err::InvalidBookmark)
            throw;
        notFound(design_.nameNotFound);
    }
    // This runs both after a successful show and after a row that was deleted elsewhere.
    list->setVisible(false);
    list->Clear();
}

void NameFragmentSearch::notFound(const QString& text)
{
    msg::notFound(text);
    if (endShown_)
        endShown_();
    // The list is checked here because findByCode may run in a window that has no list.
    if (design_.list)
        design_.list->setVisible(false);
}

}  // namespace vorna
