/*
 * Registers the three toolkit enumerations whose names the header declares.
 */
#include "engine/ui/UIEnums.h"

RT_REGISTER_ENUM(zazovu::ui::XY)
RT_REGISTER_ENUM(zazovu::ui::SortMethod)
RT_REGISTER_ENUM(zazovu::ui::Rounding)
