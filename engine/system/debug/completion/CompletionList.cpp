/*
 * Runs a pop-up of candidate names over a fixed set of rows: the rows are made once, and filtering
 * or scrolling only changes which names they show. A new filter goes through filterItems and
 * sortItems into setItems, which puts the selection and the visible range back at the top, while
 * the arrow keys move both through updateIndices. The labels, the highlight and the scroll bar's
 * handle are then redrawn from the same indices, so these have to be settled first. The owner
 * learns of changes through three optional callbacks.
 */
#include "engine/system/debug/completion/CompletionList.h"

#include <algorithm>
#include <cctype>

#include "engine/FlxG.h"
#include "engine/system/debug/DebuggerUtil.h"
#include "platform/display/Stage.h"
#include "platform/events/KeyboardEvent.h"

namespace zazovu::system::debug::completion {

using platform::display::Bitmap;
using platform::display::BitmapData;
using platform::events::EventListener;
using platform::events::KeyboardEvent;

namespace {

// The cast to unsigned char is needed because std::tolower is undefined for the negative values
// that a plain char can hold.
std::string lowerCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Held weakly by the stage, which outlives the list; destroy takes it off.
EventListener keyListener(CompletionList& list) { return EventListener::bindWeak(list.self<CompletionList>(), &CompletionList::onKeyDown); }

}  // namespace

// Order matters here: entries must exist before createPopupEntries fills it, and actualHeight must
// be set before createScrollBar takes it as the bar's height. A capacity of 10 gives visible
// indices 0 to 9 and a height of 10 * 20 = 200.
void CompletionList::construct(rt::Int capacity) {
    lowerVisibleIndex = upperVisibleIndex = selectedIndex = 0;
    entries = rt::newList<rt::Ref<CompletionListEntry>>();
    Sprite::construct();
    visible = false;
    upperVisibleIndex = capacity - 1;
    actualHeight = capacity * CompletionListEntry::HEIGHT;
    createPopupEntries(capacity);
    createScrollBar();
    updateSelectedItem();
    // The listener goes on the stage, not on this sprite, and stage_ remembers which stage destroy
    // has to take it off.
    if (auto stage = FlxG::get_stage()) {
        stage_ = stage;
        stage->addEventListener(KeyboardEvent::KEY_DOWN, keyListener(*this));
    } else {
        addEventListener(platform::events::Event::ADDED_TO_STAGE, EventListener::bindRaw(this, &CompletionList::listenToStage));
    }
}

void CompletionList::listenToStage(const rt::Ref<platform::events::Event>&) {
    auto stage = get_stage();
    // A list that already listens to a living stage stays with it, so one key press is not handled
    // twice.
    if (!stage || stage_.lock()) return;
    removeEventListener(platform::events::Event::ADDED_TO_STAGE, EventListener::bindRaw(this, &CompletionList::listenToStage));
    stage_ = stage;
    stage->addEventListener(KeyboardEvent::KEY_DOWN, keyListener(*this));
}

void CompletionList::destroy() {
    // The listener is built anew from the same object and method as the one that was added, so
    // adding and removing must both go through keyListener.
    if (auto stage = stage_.lock()) stage->removeEventListener(KeyboardEvent::KEY_DOWN, keyListener(*this));
    stage_.reset();
    // This one is still attached when the list never reached a stage.
    removeEventListener(platform::events::Event::ADDED_TO_STAGE, EventListener::bindRaw(this, &CompletionList::listenToStage));
}

void CompletionList::createPopupEntries(rt::Int amount) {
    for (rt::Int i = 0; i < amount; ++i) {
        auto entry = rt::make<CompletionListEntry>();
        entries->push_back(entry);
        addChild(entry);
        // Row i starts at 20 * i, so row 3 is at 60. A row's place in entries is thus its place on
        // screen, which updateLabels and updateSelectedItem rely on.
        entry->y = CompletionListEntry::HEIGHT * i;
    }
}

void CompletionList::createScrollBar() {
    scrollBar = rt::make<CompletionListScrollBar>(CompletionListEntry::WIDTH, 0, 5, actualHeight);
    addChild(scrollBar);
}

void CompletionList::show(double toX, const rt::List<std::string>& names) {
    visible = true;
    x = toX;
    originalItems = names;
    // The candidates must be stored before this call, because filterItems reads them. Null and
    // empty are different filters though both let every name through, so going from null to empty
    // does run the filtering.
    set_filter(std::string());
    updateLabels();
    updateSelectedItem();
    scrollBar->updateHandle(lowerVisibleIndex, items ? static_cast<rt::Int>(items->size()) : 0, static_cast<rt::Int>(entries->size()));
}

void CompletionList::close() {
    // A filter that leaves no names closes the list, and closing sets the filter back: with no
    // candidates at all that comes round to closing again, which ends here.
    if (closing_) return;
    closing_ = true;
    visible = false;
    // Dropping a filter refills the list from the candidates, so selectionChanged can be called
    // here, before closed is.
    set_filter(std::nullopt);
    closing_ = false;
    if (closed) closed();
}

std::optional<std::string> CompletionList::set_filter(std::optional<std::string> value) {
    if (value == filter) return value;
    setItems(filterItems(value));
    filter = value;
    return value;
}

void CompletionList::setItems(const rt::List<std::string>& list) {
    if (!list) return;
    // Closing comes before the new list is stored because it may itself put the full candidates
    // into items; the assignments below then have the last word.
    if (list->empty()) close();
    items = list;
    selectedIndex = 0;
    lowerVisibleIndex = 0;
    // The range spans the rows, not the names: 3 names in 10 rows still give 0 to 9, and
    // updateLabels blanks the other rows.
    upperVisibleIndex = static_cast<rt::Int>(entries->size()) - 1;
    updateLabels();
    updateSelectedItem();
    scrollBar->updateHandle(lowerVisibleIndex, static_cast<rt::Int>(items->size()), static_cast<rt::Int>(entries->size()));
}

// Builds a new list, so originalItems keeps its order when the result is sorted. An empty filter
// is found in every name and keeps them all. The ranking gets the filter in its own case, so "Get"
// keeps "getX" without counting it as a prefix match.
rt::List<std::string> CompletionList::filterItems(const std::optional<std::string>& value) const {
    std::string wanted = lowerCase(value.value_or(""));
    auto kept = rt::newList<std::string>();
    if (originalItems)
        for (auto& name : *originalItems)
            if (lowerCase(name).find(wanted) != std::string::npos) kept->push_back(name);
    return sortItems(value.value_or(""), kept);
}

// Calling rfind with position 0 only tests the very start of the string. For the prefix "get",
// "getX" gives 2, "__getX" gives 1 once its underscores are dropped, and "widget" gives 0. A name
// made only of underscores leaves an empty rest.
rt::Int CompletionList::startsWithExt(const std::string& s, const std::string& prefix) {
    if (s.rfind(prefix, 0) == 0) return 2;
    size_t underscores = s.find_first_not_of('_');
    std::string rest = underscores == std::string::npos ? std::string() : s.substr(underscores);
    return rest.rfind(prefix, 0) == 0 ? 1 : 0;
}

// Sorts the given list in place and returns that same list. With "get", the names "widget",
// "_get", "get_x", "getY" become "getY", "get_x", "_get", "widget". The stable sort keeps names of
// equal rank and length in their earlier order, and an empty filter changes nothing.
rt::List<std::string> CompletionList::sortItems(const std::string& value, const rt::List<std::string>& list) const {
    if (value.empty() || !list) return list;
    std::stable_sort(list->begin(), list->end(), [&](const std::string& a, const std::string& b) {
        rt::Int rankA = startsWithExt(a, value), rankB = startsWithExt(b, value);
        if (rankA != rankB) return rankA > rankB;
        return a.size() < b.size();
    });
    return list;
}

// The upper limit is applied last, so an empty list gives -1, which selectedName turns into no
// name.
rt::Int CompletionList::bound(rt::Int index) const {
    rt::Int count = items ? static_cast<rt::Int>(items->size()) : 0;
    rt::Int i = index < 0 ? 0 : index;
    return i > count - 1 ? count - 1 : i;
}

// The range moves only when the selection leaves it. With 30 names, a range of 0 to 9 and 9
// selected, one step down selects 10 and makes the range 1 to 10.
void CompletionList::updateIndices(rt::Int modifier) {
    selectedIndex = bound(selectedIndex + modifier);
    if (lowerVisibleIndex <= selectedIndex && selectedIndex <= upperVisibleIndex) return;
    lowerVisibleIndex = bound(lowerVisibleIndex + modifier);
    upperVisibleIndex = bound(upperVisibleIndex + modifier);
    rt::Int count = items ? static_cast<rt::Int>(items->size()) : 0, rows = static_cast<rt::Int>(entries->size());
    if (upperVisibleIndex - lowerVisibleIndex == count) return;
    // Clamping one end alone shortens the range, so it is stretched back to the full number of
    // rows. With 30 names and 10 rows, a step of 10 from a range of 15 to 24 with 24 selected
    // gives 25 to 29, and the lower end is then set to 20.
    if (lowerVisibleIndex == 0)
        upperVisibleIndex = rows - 1;
    else if (upperVisibleIndex == count - 1)
        lowerVisibleIndex = count - rows;
}

void CompletionList::updateEntries() {
    updateLabels();
    updateSelectedItem();
    scrollBar->updateHandle(lowerVisibleIndex, items ? static_cast<rt::Int>(items->size()) : 0, static_cast<rt::Int>(entries->size()));
}

void CompletionList::updateLabels() {
    for (size_t i = 0; i < entries->size(); ++i) {
        // Rows past the last name get an empty text, so no name from an earlier, longer list stays
        // on screen.
        size_t index = static_cast<size_t>(lowerVisibleIndex) + i;
        (*entries)[i]->setItem(items && index < items->size() ? (*items)[index] : std::string());
    }
}

std::optional<std::string> CompletionList::selectedName() const {
    if (!items || selectedIndex < 0 || static_cast<size_t>(selectedIndex) >= items->size()) return std::nullopt;
    return (*items)[static_cast<size_t>(selectedIndex)];
}

void CompletionList::updateSelectedItem() {
    for (auto& entry : *entries) entry->set_selected(false);
    // The highlight belongs to a row, not to a name: name 12 in a range that starts at 5 is row 7.
    rt::Int row = selectedIndex - lowerVisibleIndex;
    if (row >= 0 && static_cast<size_t>(row) < entries->size()) (*entries)[static_cast<size_t>(row)]->set_selected(true);
    // This is called on each redraw, even when the selection is the same as before, so a handler
    // must bear repeats.
    if (selectionChanged) selectionChanged(selectedName());
}

void CompletionList::onKeyDown(const rt::Ref<platform::events::Event>& event) {
    auto key = rt::cast<KeyboardEvent>(event);
    // The listener stays on the stage while the list is hidden, so without this check a hidden
    // list would act on Enter or Escape.
    if (!key || !visible) return;
    switch (key->keyCode) {
        case 13:
            // The name has to be reported before closing, because dropping the filter refills the
            // list and moves the selection back to the first name.
            if (completed) completed(selectedName());
            close();
            break;
        case 27:
            close();
            break;
        case 38:
            updateIndices(-1);
            updateEntries();
            break;
        case 40:
            updateIndices(1);
            updateEntries();
            break;
        default:
            updateEntries();
            break;
    }
}

void CompletionListEntry::construct() {
    selected = false;
    Sprite::construct();
    // The shared bitmaps must exist before the background is made from one of them.
    initBitmapDatas();
    background = rt::make<Bitmap>(normalBitmapData);
    addChild(background);
    label = DebuggerUtil::createTextField();
    label->x = GUTTER;
    addChild(label);
}

void CompletionListEntry::initBitmapDatas() {
    if (!normalBitmapData) normalBitmapData = rt::make<BitmapData>(WIDTH, HEIGHT, true, COLOR_NORMAL);
    if (!highlightBitmapData) highlightBitmapData = rt::make<BitmapData>(WIDTH, HEIGHT, true, COLOR_HIGHLIGHT);
}

void CompletionListEntry::setItem(const std::string& item) {
    label->set_text(item);
    if (label->get_width() > WIDTH) {
        label->set_width(WIDTH);
        label->set_autoSize(platform::text::TextFieldAutoSize::NONE);
    }
}

bool CompletionListEntry::set_selected(bool value) {
    // The early return relies on selected matching the bitmap in use, which construct sets up with
    // false and the normal one.
    if (value == selected) return value;
    background->set_bitmapData(value ? highlightBitmapData : normalBitmapData);
    return selected = value;
}

void CompletionListScrollBar::construct(rt::Int atX, rt::Int atY, rt::Int width, rt::Int height) {
    Sprite::construct();
    x = atX;
    y = atY;
    addChild(rt::make<Bitmap>(rt::make<BitmapData>(width, height, true, BG_COLOR)));
    // The handle is one pixel high, so its vertical scale is also its height in pixels.
    handle = rt::make<Bitmap>(rt::make<BitmapData>(width, 1, true, HANDLE_COLOR));
    addChild(handle);
}

void CompletionListScrollBar::updateHandle(rt::Int lower, rt::Int items, rt::Int entries) {
    if (items <= 0) return;
    // A bar 200 high with 40 names and 10 rows gets a handle of 200 / 40 * 10 = 50, and a range
    // starting at 8 puts it at 200 / 40 * 8 = 40. With fewer names than rows the handle is held to
    // the bar's full height.
    handle->scaleY = std::min(get_height(), get_height() / items * entries);
    handle->y = get_height() / items * lower;
    handle->y = std::min(std::max(handle->y, 0.0), get_height() - handle->get_height());
}

}  // namespace zazovu::system::debug::completion

using namespace zazovu::system::debug::completion;

RT_REGISTER(CompletionList, "zazovu.system.debug.completion.CompletionList", platform::display::Sprite) {
    // The callbacks are std::function objects, so each has a getter and a setter that convert it
    // to and from rt::Dynamic.
    c.fieldBy(
        "completed", [](CompletionList& l) { return rt::toDynamic(l.completed); },
        [](CompletionList& l, const rt::Dynamic& v) {
            l.completed = rt::fromDynamic<std::function<void(const std::optional<std::string>&)>>(v);
        },
        false);
    c.fieldBy(
        "selectionChanged", [](CompletionList& l) { return rt::toDynamic(l.selectionChanged); },
        [](CompletionList& l, const rt::Dynamic& v) {
            l.selectionChanged = rt::fromDynamic<std::function<void(const std::optional<std::string>&)>>(v);
        },
        false);
    c.fieldBy(
        "closed", [](CompletionList& l) { return rt::toDynamic(l.closed); },
        [](CompletionList& l, const rt::Dynamic& v) { l.closed = rt::fromDynamic<std::function<void()>>(v); }, false);
    RT_PROPERTY_SET(c, filter);
    RT_FIELD(c, items);
    RT_FIELD(c, entries);
    RT_FIELD(c, originalItems);
    RT_FIELD(c, selectedIndex);
    RT_FIELD(c, lowerVisibleIndex);
    RT_FIELD(c, upperVisibleIndex);
    RT_FIELD(c, scrollBar);
    RT_FIELD(c, actualHeight);
    RT_METHOD(c, show);
    RT_METHOD(c, setY);
    RT_METHOD(c, close);
    RT_METHOD(c, set_filter);
    RT_METHOD(c, setItems);
    RT_METHOD(c, filterItems);
    RT_METHOD(c, sortItems);
    RT_STATIC_METHOD(c, startsWithExt);
    RT_METHOD(c, bound);
    RT_METHOD(c, updateIndices);
    RT_METHOD(c, updateEntries);
    RT_METHOD(c, updateLabels);
    RT_METHOD(c, updateSelectedItem);
    RT_METHOD(c, createPopupEntries);
    RT_METHOD(c, createScrollBar);
    RT_METHOD(c, onKeyDown);
}

RT_REGISTER(CompletionListEntry, "zazovu.system.debug.completion.CompletionListEntry", platform::display::Sprite) {
    RT_PROPERTY_SET(c, selected);
    RT_FIELD(c, background);
    RT_FIELD(c, label);
    RT_STATIC(c, normalBitmapData);
    RT_STATIC(c, highlightBitmapData);
    RT_METHOD(c, setItem);
    RT_METHOD(c, set_selected);
    RT_STATIC_METHOD(c, initBitmapDatas);
}

RT_REGISTER(CompletionListScrollBar, "zazovu.system.debug.completion.CompletionListScrollBar", platform::display::Sprite) {
    RT_FIELD(c, handle);
    RT_METHOD(c, updateHandle);
}
