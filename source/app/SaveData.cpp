/*
 * Reads and writes named fields of the bound save's data; without a save, reads give null and
 * writes are dropped.
 */
#include "source/app/SaveData.h"

#include "engine/FlxG.h"
#include "engine/util/FlxSave.h"

using zazovu::FlxG;

rt::Dynamic SaveData::field(std::string_view name) {
    if (!FlxG::save) return {};
    return FlxG::save->data.field(name);
}

void SaveData::setField(std::string_view name, rt::Dynamic value) {
    if (!FlxG::save) return;
    // Data that is not a record yet is replaced by an empty one, since a field can only be set on
    // a record.
    if (!FlxG::save->data.rec()) FlxG::save->data = rt::Dynamic::record();
    FlxG::save->data.rec()->set(name, std::move(value));
}

bool SaveData::flush() { return FlxG::save && FlxG::save->flush(); }
