#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/system/debug/completion/CompletionListEntry.h"
#include "engine/system/debug/completion/CompletionListScrollBar.h"
#include "runtime/List.h"

namespace platform::display {
class Stage;
}

namespace zazovu::system::debug::completion {

// The console's completion pop-up: the candidate names that contain the filter (in any case),
// exact prefixes first, then prefixes after leading underscores, shorter names first within
// each; Up and Down move the selection, Enter reports it and Escape closes the list.
class CompletionList : public platform::display::Sprite {
    RT_CLASS(CompletionList)
public:
    std::function<void(const std::optional<std::string>&)> completed;
    std::function<void(const std::optional<std::string>&)> selectionChanged;
    std::function<void()> closed;
    std::optional<std::string> filter;
    // The filtered and sorted names shown.
    rt::List<std::string> items;
    rt::List<rt::Ref<CompletionListEntry>> entries;
    rt::List<std::string> originalItems;
    rt::Int selectedIndex = 0;
    rt::Int lowerVisibleIndex = 0;
    rt::Int upperVisibleIndex = 0;
    rt::Ref<CompletionListScrollBar> scrollBar;
    rt::Int actualHeight = 0;

    // At least one row. The list hears the stage's keys once it is on the stage.
    void construct(rt::Int capacity);

    void show(double x, const rt::List<std::string>& items);
    // Puts the list's bottom edge at y.
    void setY(double y) { this->y = y - actualHeight; }
    void close();
    std::optional<std::string> set_filter(std::optional<std::string> value);
    void setItems(const rt::List<std::string>& items);
    rt::List<std::string> filterItems(const std::optional<std::string>& filter) const;
    rt::List<std::string> sortItems(const std::string& filter, const rt::List<std::string>& items) const;
    static rt::Int startsWithExt(const std::string& s, const std::string& prefix);
    rt::Int bound(rt::Int index) const;
    void updateIndices(rt::Int modifier);
    void updateEntries();
    void updateLabels();
    void updateSelectedItem();
    void createPopupEntries(rt::Int amount);
    void createScrollBar();
    void onKeyDown(const rt::Ref<platform::events::Event>& event);
    // Takes the key listener off the stage.
    void destroy();

private:
    void listenToStage(const rt::Ref<platform::events::Event>& event);
    std::optional<std::string> selectedName() const;
    rt::WeakRef<platform::display::Stage> stage_;
    bool closing_ = false;
};

}  // namespace zazovu::system::debug::completion
