#pragma once
// Walks a group's member array in index order, skipping null slots and those the filter
// refuses; it sees only the slots that existed when it was made.
#include <functional>

#include "runtime/List.h"
#include "runtime/TemplateClass.h"

namespace zazovu::group {

template <class T>
class FlxTypedGroupIterator : public rt::Object {
    RT_TEMPLATE_CLASS(FlxTypedGroupIterator, rt::Object, "zazovu.group.FlxTypedGroupIterator")
public:
    using Filter = std::function<bool(rt::Ref<T>)>;

    rt::List<rt::Ref<T>> _groupMembers;
    Filter _filter;
    rt::Int _cursor = 0;
    rt::Int _length = 0;

    void construct(rt::List<rt::Ref<T>> groupMembers, Filter filter = {}) {
        _groupMembers = std::move(groupMembers);
        _filter = std::move(filter);
        _cursor = 0;
        _length = _groupMembers ? static_cast<rt::Int>(_groupMembers->size()) : 0;
    }

    bool hasNext() {
        while (_cursor < _length) {
            auto member = slot(_cursor);
            if (member && (!_filter || _filter(member))) break;
            ++_cursor;
        }
        return _cursor < _length;
    }

    rt::Ref<T> next() {
        if (!hasNext()) return nullptr;
        return slot(_cursor++);
    }

    static void describe(rt::ClassBuilder<FlxTypedGroupIterator>& c) {
        RT_FIELD(c, _groupMembers);
        RT_FIELD(c, _filter);
        RT_FIELD(c, _cursor);
        RT_FIELD(c, _length);
        RT_METHOD(c, hasNext);
        RT_METHOD(c, next);
    }

private:
    // The array may have shrunk since the iterator was made; a slot past its end reads as null.
    rt::Ref<T> slot(rt::Int index) {
        if (!_groupMembers || index < 0 || static_cast<size_t>(index) >= _groupMembers->size()) return nullptr;
        return (*_groupMembers)[static_cast<size_t>(index)];
    }
};

}  // namespace zazovu::group
