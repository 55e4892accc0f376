// The layout container's by-name table: the widget registries, the layout frame, the value
// language and the element loaders, as layouts, scripts and tests reach them by name.
#include "engine/ui/FlxUI.h"

#include "engine/math/FlxPoint.h"
#include "engine/text/FlxText.h"
#include "engine/ui/Anchor.h"
#include "engine/ui/BorderDef.h"
#include "engine/ui/ButtonLabelStyle.h"
#include "engine/ui/FontDef.h"
#include "engine/ui/IFlxUIState.h"
#include "engine/ui/TooltipStyle.h"
#include "platform/display/BitmapData.h"

using zazovu::ui::FlxUI;

// Most entries take the member's own identifier, while those made with property, fieldBy, method
// or staticFunction spell the name as a string, which has to be kept in step by hand when a member
// is renamed.
RT_REGISTER(zazovu::ui::FlxUI, "zazovu.ui.FlxUI", zazovu::ui::FlxUIGroup) {
    RT_FIELD(c, do_safe_input_delay);
    RT_FIELD(c, safe_input_delay_time);
    RT_FIELD(c, failed);
    RT_FIELD(c, failed_by);
    RT_COMPUTED_GET(c, isRoot);
    RT_FIELD(c, liveFilePath);
    // A write by name goes through set_focus, which also stands below as a method in its own
    // right.
    c.property("focus", &FlxUI::focus, nullptr, &FlxUI::set_focus);
    RT_FIELD(c, cursorLists);
    RT_FIELD(c, getTextFallback);
    // The tongue is held through an interface, so it is cast across to rt::Object for reading and
    // back to IFireTongue for writing. Writing an object that does not implement the interface
    // stores null.
    c.fieldBy(
        "_ptr_tongue", [](FlxUI& ui) { return rt::Dynamic(std::dynamic_pointer_cast<rt::Object>(ui._ptr_tongue)); },
        [](FlxUI& ui, const rt::Dynamic& v) { ui._ptr_tongue = std::dynamic_pointer_cast<zazovu::ui::IFireTongue>(v.object()); });
    RT_FIELD(c, _data);
    // Goes through get_currMode and set_currMode, while _curr_mode further down is the stored
    // value itself. Writing the stored one by name skips whatever the setter does; tongue and
    // _ptr_tongue are paired in the same way.
    RT_COMPUTED(c, currMode);
    RT_COMPUTED(c, tongue);
    RT_FIELD(c, _postLoaded);
    RT_FIELD(c, _pointX);
    RT_FIELD(c, _pointY);
    // The index fields are entered as plain fields, so replacing one by name runs none of the
    // asset, group, variable or mode methods listed below.
    RT_FIELD(c, _group_index);
    RT_FIELD(c, _asset_index);
    RT_FIELD(c, _tag_index);
    RT_FIELD(c, _definition_index);
    RT_FIELD(c, _variable_index);
    RT_FIELD(c, _mode_index);
    RT_FIELD(c, _curr_mode);
    // Held weakly, so it is locked for the read and comes back as null once the object is gone. No
    // writer is given, which leaves it read-only by name.
    c.fieldBy("_ptr", [](FlxUI& ui) { return rt::Dynamic(std::dynamic_pointer_cast<rt::Object>(ui._ptr.lock())); });
    // This weak link can be written too. Writing it does not keep the other layout alive, so
    // something else has to own that layout. The static cast is enough here because the target is
    // a FlxUI, which is itself an rt::Object.
    c.fieldBy(
        "_superIndexUI", [](FlxUI& ui) { return rt::Dynamic(std::static_pointer_cast<rt::Object>(ui._superIndexUI.lock())); },
        [](FlxUI& ui, const rt::Dynamic& v) { ui._superIndexUI = v.as<FlxUI>(); });
    RT_FIELD(c, _safe_input_delay_elapsed);
    RT_FIELD(c, _failure_checks);
    RT_FIELD(c, _assetsToCleanUp);
    RT_FIELD(c, _scaledAssets);
    RT_METHOD(c, load);
    RT_METHOD(c, _onFinishLoad);
    RT_METHOD(c, createUI);
    RT_METHOD(c, addAsset);
    RT_METHOD(c, addToCleanup);
    RT_METHOD(c, addToScaledAssets);
    RT_METHOD(c, cleanup);
    RT_METHOD(c, setSuperIndex);
    RT_METHOD(c, setVariable);
    RT_METHOD(c, getVariable);
    RT_METHOD(c, getAsset);
    RT_METHOD(c, hasAsset);
    RT_METHOD(c, getGroup);
    RT_METHOD(c, getDefinition);
    RT_METHOD(c, getFlxText);
    RT_METHOD(c, getAllAssets);
    RT_METHOD(c, getAssetKeys);
    RT_METHOD(c, getAssetGroup);
    RT_METHOD(c, showAsset);
    RT_METHOD(c, showGroup);
    RT_METHOD(c, toggleShow);
    RT_METHOD(c, replaceAsset);
    RT_METHOD(c, removeAsset);
    RT_METHOD(c, replaceInGroup);
    RT_METHOD(c, sendToFront);
    RT_METHOD(c, sendToBack);
    RT_METHOD(c, _sendTo);
    RT_METHOD(c, getEvent);
    RT_METHOD(c, callEvent);
    RT_METHOD(c, getRequest);
    // The static entries need no layout instance; the check box reports its clicks by calling
    // event in this way.
    RT_STATIC_METHOD(c, event);
    RT_STATIC_METHOD(c, request);
    RT_STATIC_METHOD(c, forceFocus);
    RT_METHOD(c, set_focus);
    RT_METHOD(c, setWidgetSuppression);
    RT_METHOD(c, getText);
    RT_STATIC_METHOD(c, formatFromCode);
    RT_STATIC_METHOD(c, consolidateData);
    // Differs from loadThing further down by the underscore alone. They are separate entries, so a
    // caller by name has to pick the right one.
    RT_METHOD(c, _loadThing);
    RT_METHOD(c, getMode);
    RT_METHOD(c, setMode);
    RT_METHOD(c, showThing);
    RT_METHOD(c, checkVariable);
    RT_METHOD(c, getAssetsWithTag);
    RT_METHOD(c, onFocus);
    RT_METHOD(c, onFocusLost);
    RT_STATIC_METHOD(c, getParams);
    RT_METHOD(c, _loadWidth);
    RT_METHOD(c, _loadHeight);
    // The loaders are entered one by one, so a new one needs its own line here before it can be
    // called by name; C++ callers reach it without that.
    RT_METHOD(c, _loadSprite);
    RT_METHOD(c, _load9SliceSprite);
    RT_METHOD(c, _loadButton);
    RT_METHOD(c, formatButtonText);
    RT_METHOD(c, _loadCheckBox);
    RT_METHOD(c, _loadText);
    RT_METHOD(c, _loadBar);
    RT_METHOD(c, _loadBox);
    RT_METHOD(c, _loadLine);
    RT_METHOD(c, _loadRegion);
    RT_METHOD(c, _loadTileTest);
    RT_METHOD(c, _loadInputText);
    RT_METHOD(c, _loadNumericStepper);
    RT_METHOD(c, _loadDropDownMenu);
    RT_METHOD(c, _loadRadioGroup);
    RT_METHOD(c, _loadTabMenu);
    RT_METHOD(c, _loadCursor);
    RT_METHOD(c, _loadAnchor);
    RT_METHOD(c, _loadBorder);
    RT_METHOD(c, _loadFontDef);
    RT_METHOD(c, _loadString);
    RT_METHOD(c, _loadTooltip);
    RT_METHOD(c, _loadTooltipData);
    RT_METHOD(c, _loadTooltipText);
    RT_METHOD(c, _loadTooltipStyle);
    RT_STATIC_METHOD(c, font);
    RT_STATIC_METHOD(c, fontSize);
    // Static, unlike get_tongue below, which works on an instance.
    RT_STATIC_METHOD(c, __getTongue);
    RT_STATIC_METHOD(c, fontStr);
    RT_STATIC_METHOD(c, _center);
    RT_STATIC_METHOD(c, _delta);
    RT_STATIC_METHOD(c, thisWidth);
    RT_STATIC_METHOD(c, thisHeight);
    RT_METHOD(c, unparentXML);
    RT_STATIC_METHOD(c, sortParams);
    // The accessors behind tongue and currMode are entered as methods too, so a caller can either
    // use the property or call the accessor.
    RT_METHOD(c, get_tongue);
    RT_METHOD(c, set_tongue);
    RT_METHOD(c, set_currMode);
    RT_METHOD(c, get_currMode);
    // The layout frame: building pass and second pass.
    RT_METHOD(c, loadThing);
    RT_METHOD(c, _loadThingGetInfo);
    RT_METHOD(c, _loadSub);
    RT_METHOD(c, _loadGlobals);
    RT_METHOD(c, _loadPointSize);
    RT_METHOD(c, _loadLayout);
    RT_METHOD(c, _checkFailure);
    RT_METHOD(c, _postLoad);
    RT_METHOD(c, _postLoadThing);
    RT_METHOD(c, _addTags);
    RT_METHOD(c, _tongueSet);
    // The state arrives as a raw interface pointer, so it is cast to rt::Object and turned into an
    // owning reference with shared_from_this, which requires that a shared pointer already owns
    // the state. No state, or one that is not an rt::Object, gives null. The arguments are
    // ignored.
    c.staticFunction("getLeafUIState", [](const std::vector<rt::Dynamic>&) {
        auto* leaf = dynamic_cast<rt::Object*>(FlxUI::getLeafUIState());
        return leaf ? rt::Dynamic(leaf->shared_from_this()) : rt::Dynamic();
    });
    // Variables, overrides and load conditions.
    c.method("parseVarValue", [](FlxUI&, const std::vector<rt::Dynamic>& args) {
        // Entered as an instance method although the C++ function is static, so a caller by name
        // needs a layout, which is not used. A call without arguments parses an empty string.
        auto condition = FlxUI::parseVarValue(args.empty() ? std::string() : rt::fromDynamic<std::string>(args[0]));
        // Text that yields no condition comes back as null, so a caller checks for that before
        // reading variable, op or value from the record.
        if (!condition) return rt::Dynamic();
        return rt::Dynamic::record({{"variable", condition->variable}, {"op", condition->op}, {"value", condition->value}});
    });
    RT_METHOD(c, applyNodeConditionals);
    RT_METHOD(c, applyNodeChanges);
    RT_METHOD(c, _loadTest);
    RT_METHOD(c, _loadTestSub);
    // The value language: sizes, positions, references and limits.
    RT_METHOD(c, _loadX);
    RT_METHOD(c, _loadY);
    RT_METHOD(c, _loadScale);
    RT_METHOD(c, _loadScaleX);
    RT_METHOD(c, _loadScaleY);
    RT_METHOD(c, getRound);
    RT_METHOD(c, doRound);
    RT_METHOD(c, _getDataSize);
    RT_METHOD(c, _getStretch);
    // Wrapped by hand to turn the operation into a plain array. Callers read it by position: 0 is
    // left, 1 the operator, 2 right and 3 points, so that order must stay. A missing argument is
    // read as an empty string.
    c.method("_getOperation", [](FlxUI& ui, const std::vector<rt::Dynamic>& args) {
        auto operation = ui._getOperation(args.empty() ? std::string() : rt::fromDynamic<std::string>(args[0]));
        // Null, not an empty array, stands for text that holds no operation.
        if (!operation) return rt::Dynamic();
        return rt::Dynamic::array({operation->left, operation->op, operation->right, operation->points});
    });
    RT_METHOD(c, _doOperation);
    RT_METHOD(c, getAssetProperty);
    RT_METHOD(c, _getAnchorPos);
    RT_METHOD(c, screenWidth);
    RT_METHOD(c, screenHeight);
    RT_METHOD(c, _loadPosition);
    RT_METHOD(c, _loadCompass);
    RT_METHOD(c, calcMaxMinSize);
    RT_METHOD(c, _resizeThing);
    RT_METHOD(c, getResizeRatio);
    // Alignment and change elements.
    RT_METHOD(c, _alignThing);
    RT_METHOD(c, _doAlign);
    RT_METHOD(c, _changeThing);
    RT_METHOD(c, _changeParamsThing);
    // Element readers shared by the loaders.
    RT_METHOD(c, _loadColor);
    RT_METHOD(c, _loadFontFace);
    RT_METHOD(c, loadScaledSrc);
    RT_METHOD(c, load9SliceSprite_scaleSub);
    RT_METHOD(c, loadSmooth);
    RT_METHOD(c, _loadTileRule);
    RT_METHOD(c, _loadBitmapRect);
    RT_METHOD(c, getLabelStyleFromData);
    RT_METHOD(c, getLabelStyleFromDefinition);
}
