/*
 * Registers the text field's autosize modes with the runtime's reflection.
 */
#include "platform/text/TextFieldAutoSize.h"

RT_REGISTER_ENUM(platform::text::TextFieldAutoSize)
