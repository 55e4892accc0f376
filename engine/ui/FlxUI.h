#pragma once
// The widget container of the toolkit: a widget group that owns a tree of widgets, finds them
// again by name, group and tag, keeps the definitions, variables and modes of a layout
// document, and is the road by which widget events reach the screen that owns them.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "engine/ui/FlxUIGroup.h"
#include "engine/ui/IEventGetter.h"
#include "engine/ui/UIEnums.h"
#include "engine/ui/UIStateShared.h"
#include "runtime/Xml.h"

namespace platform::display {
class BitmapData;
}
namespace zazovu::text {
class FlxText;
}
namespace zazovu::math {
class FlxPoint;
}

namespace zazovu::ui {

class Anchor;
class BorderDef;
class ButtonLabelStyle;
class FontDef;
class IFireTongue;
class IFlxUIState;
class TooltipData;

class FlxUI : public FlxUIGroup, public IEventGetter {
    RT_CLASS(FlxUI)
public:
    using TextFallback = UITextFallback;
    using WidgetList = rt::List<rt::Ref<FlxSprite>>;

    bool do_safe_input_delay = true;
    rt::Float safe_input_delay_time = 0.01;
    bool failed = false;
    rt::Float failed_by = 0;
    std::optional<std::string> liveFilePath;
    rt::Ref<FlxSprite> focus;
    rt::List<WidgetList> cursorLists;
    TextFallback getTextFallback;
    rt::Ref<IFireTongue> _ptr_tongue;
    rt::Ref<rt::Xml> _data;
    bool _postLoaded = false;
    rt::Float _pointX = 1.0;
    rt::Float _pointY = 1.0;
    // Null until load runs (the variables also when the constructor is given some).
    rt::Ref<rt::StringMap> _group_index;
    rt::Ref<rt::StringMap> _asset_index;
    rt::Ref<rt::StringMap> _tag_index;
    rt::Ref<rt::StringMap> _definition_index;
    rt::Ref<rt::StringMap> _variable_index;
    rt::Ref<rt::StringMap> _mode_index;
    std::string _curr_mode;
    // Weak: a root's receiver is the screen that owns it, a child's the parent container.
    std::weak_ptr<IEventGetter> _ptr;
    rt::WeakRef<FlxUI> _superIndexUI;
    rt::Float _safe_input_delay_elapsed = 0;
    rt::List<rt::Ref<rt::Xml>> _failure_checks;
    rt::List<std::string> _assetsToCleanUp;
    rt::List<std::string> _scaledAssets;
    // The document's mode elements while it loads (stored modes are detached from it).
    std::vector<rt::Ref<rt::Xml>> _modeElements;

    void construct(const rt::Ref<rt::Xml>& data = nullptr, const rt::Ref<IEventGetter>& ptr = nullptr,
                   const rt::Ref<FlxUI>& superIndex = nullptr, const rt::Ref<IFireTongue>& tongue = nullptr,
                   const std::string& liveFilePath = "", const rt::Ref<rt::StringMap>& uiVars = nullptr);

    bool get_isRoot();
    rt::Ref<IFireTongue> get_tongue();
    rt::Ref<IFireTongue> set_tongue(const rt::Ref<IFireTongue>& tongue);
    rt::Ref<FlxSprite> set_focus(const rt::Ref<FlxSprite>& widget);
    std::string get_currMode() { return _curr_mode; }

    // ---- loading -------------------------------------------------------------------------
    // The most pixel memory, in bytes, that the pictures made by one load (its child containers
    // included) or by one change of mode may take: layouts come from the game's folders and from
    // mods, and sizes written as chains of expressions can ask for gigabytes. A picture past it
    // fails the load with platform::display::PictureBudgetExceeded before it is made.
    static inline std::size_t maxPictureBytes = std::size_t(128) << 20;
    void load(const rt::Ref<rt::Xml>& data);
    void _onFinishLoad();
    rt::Ref<FlxUI> createUI(const rt::Ref<rt::Xml>& data = nullptr);
    void _postLoad(const rt::Ref<rt::Xml>& data);

    // ---- the layout frame (building pass, second pass) -------------------------------------
    rt::Ref<FlxSprite> loadThing(const std::string& type, const rt::Ref<rt::Xml>& data) { return _loadThing(type, data); }
    rt::Ref<FlxSprite> _loadThing(const std::string& type, const rt::Ref<rt::Xml>& data);
    // The element as it is to be built (default, use_def and overrides merged in); null when
    // its conditions fail.
    rt::Ref<rt::Xml> _loadThingGetInfo(const rt::Ref<rt::Xml>& data);
    // Builds an element (a load_if's children in turn); a picture refused on the way names the
    // element. _loadElement and _postLoadElement are the steps for one element.
    void _loadSub(const rt::Ref<rt::Xml>& data, rt::Int iteration = 0);
    void _loadElement(const std::string& type, const rt::Ref<rt::Xml>& data);
    void _loadGlobals(const rt::Ref<rt::Xml>& data, const rt::Ref<FlxSprite>& thing);
    void _loadPointSize(const rt::Ref<rt::Xml>& data);
    rt::Ref<FlxUI> _loadLayout(const rt::Ref<rt::Xml>& data);
    bool _checkFailure(const rt::Ref<rt::Xml>& data);
    void _postLoadThing(const std::string& type, const rt::Ref<rt::Xml>& data);
    void _postLoadElement(const std::string& type, const rt::Ref<rt::Xml>& data);

    // ---- variables, overrides and load conditions ----------------------------------------
    bool checkVariable(const std::string& key, const std::string& value, const std::string& type,
                       const std::string& op = "==", bool recursive = true);
    struct VarCondition {
        std::string variable, op, value;
    };
    static std::optional<VarCondition> parseVarValue(const std::string& varValue);
    rt::Ref<rt::Xml> applyNodeConditionals(const rt::Ref<rt::Xml>& info);
    rt::Ref<rt::Xml> applyNodeChanges(const rt::Ref<rt::Xml>& data, const std::string& nodeName);
    bool _loadTest(const rt::Ref<rt::Xml>& node);
    bool _loadTestSub(const rt::Ref<rt::Xml>& node);

    // ---- values, positions and sizes -----------------------------------------------------
    using Rounding = zazovu::ui::Rounding;
    rt::Float _loadWidth(const rt::Ref<rt::Xml>& data, rt::Float defaultValue = 10, const std::string& attribute = "width",
                         const std::string& round = "");
    rt::Float _loadHeight(const rt::Ref<rt::Xml>& data, rt::Float defaultValue = 10, const std::string& attribute = "height",
                          const std::string& round = "");
    rt::Float _loadX(const rt::Ref<rt::Xml>& data, rt::Float defaultValue = 0) { return _loadWidth(data, defaultValue, "x"); }
    rt::Float _loadY(const rt::Ref<rt::Xml>& data, rt::Float defaultValue = 0) { return _loadHeight(data, defaultValue, "y"); }
    rt::Float _loadScale(const rt::Ref<rt::Xml>& data, rt::Float defaultValue = 1, const std::string& attribute = "scale") {
        return _loadHeight(data, defaultValue, attribute, "none");
    }
    rt::Float _loadScaleX(const rt::Ref<rt::Xml>& data, rt::Float defaultValue = 1) {
        return _loadWidth(data, defaultValue, "scale_x", "none");
    }
    rt::Float _loadScaleY(const rt::Ref<rt::Xml>& data, rt::Float defaultValue = 1) {
        return _loadHeight(data, defaultValue, "scale_y", "none");
    }
    static Rounding getRound(const rt::Ref<rt::Xml>& node, const std::string& defaultValue = "");
    static rt::Float doRound(rt::Float value, Rounding round);
    rt::Float _getDataSize(const std::string& target, const std::string& text, rt::Float defaultValue = 0);
    rt::Float _getStretch(rt::Int index, const std::string& target, const std::string& text);
    struct Operation {
        std::string left, op;
        rt::Float right = 0;
        bool points = false;
    };
    std::optional<Operation> _getOperation(const std::string& text);
    static rt::Float _doOperation(rt::Float a, const std::string& op, rt::Float b);
    rt::Float getAssetProperty(rt::Int index, const std::string& axis, const std::string& text);
    rt::Float _getAnchorPos(const rt::Ref<FlxSprite>& thing, const std::string& axis, const std::string& text);
    rt::Int screenWidth();
    rt::Float screenHeight();
    void _loadPosition(const rt::Ref<rt::Xml>& data, const rt::Ref<FlxSprite>& thing);
    static rt::Ref<math::FlxPoint> _loadCompass(const rt::Ref<rt::Xml>& data, const std::string& attribute = "resize_point");
    // A record with max_width, min_width, max_height and min_height; null without size children.
    rt::Dynamic calcMaxMinSize(const rt::Ref<rt::Xml>& data, std::optional<rt::Float> width = std::nullopt,
                               std::optional<rt::Float> height = std::nullopt);
    void _resizeThing(const rt::Ref<FlxSprite>& thing, const rt::Dynamic& limits);
    static rt::Ref<math::FlxPoint> getResizeRatio(const rt::Ref<rt::Xml>& data, rt::Int defaultAxis = 1);
    // The parameter list of the element's "param" children; null without any.
    static rt::Ref<rt::Array> getParams(const rt::Ref<rt::Xml>& data);

    // ---- alignment, change nodes and modes -----------------------------------------------
    void _alignThing(const rt::Ref<rt::Xml>& data, bool suppressError = false);
    void _doAlign(const std::vector<std::string>& objects, const std::string& axis, rt::Float spacing, bool resize,
                  const rt::Ref<math::FlxPoint>& bounds, bool allowGrow = true, bool allowShrink = true);
    void _changeThing(const rt::Ref<rt::Xml>& data);
    void _changeParamsThing(const rt::Ref<rt::Xml>& data);
    rt::Ref<rt::Xml> getMode(const std::string& key, bool recursive = true);
    void setMode(const std::string& id, const std::string& target = "");
    std::string set_currMode(const std::string& mode) {
        setMode(mode);
        return _curr_mode;
    }
    void showThing(const std::string& key, bool visibility = true, std::optional<bool> active = std::nullopt);

    // ---- element loaders -----------------------------------------------------------------
    rt::Int _loadColor(const rt::Ref<rt::Xml>& data, const std::string& colorName = "color",
                       rt::Int defaultColor = static_cast<rt::Int>(0xFFFFFFFFu));
    std::optional<std::string> _loadFontFace(const rt::Ref<rt::Xml>& data);
    rt::Ref<FlxSprite> _loadSprite(const rt::Ref<rt::Xml>& data);
    rt::Ref<FlxSprite> _load9SliceSprite(const rt::Ref<rt::Xml>& data, const std::string& load_code = "");
    std::string loadScaledSrc(const rt::Ref<rt::Xml>& data, const std::string& attributeName = "src",
                              const std::string& scaleName = "scale", rt::Int tilesW = 1, rt::Int tilesH = 1);
    std::optional<std::vector<rt::Int>> load9SliceSprite_scaleSub(std::optional<std::vector<rt::Int>> slice9, const rt::Ref<rt::Xml>& data,
                                                                  const std::string& scaledId, const std::string& attribute = "src");
    static bool loadSmooth(const rt::Ref<rt::Xml>& data, bool defaultValue);
    static rt::Int _loadTileRule(const rt::Ref<rt::Xml>& data);
    // A new transparent bitmap holding the rectangle "x,y,width,height" cut out of the image;
    // null when the text is not four pieces, the rectangle is empty or the image is missing.
    static rt::Ref<platform::display::BitmapData> _loadBitmapRect(const std::string& imageId, const std::string& rectText);
    rt::Ref<FlxSprite> _loadButton(const rt::Ref<rt::Xml>& data, bool setCallback = true, bool isToggle = false,
                                   const std::string& load_code = "");
    rt::Ref<text::FlxText> formatButtonText(const rt::Ref<rt::Xml>& data, const rt::Ref<FlxSprite>& button);
    rt::Ref<ButtonLabelStyle> getLabelStyleFromData(const rt::Ref<rt::Xml>& data);
    rt::Ref<ButtonLabelStyle> getLabelStyleFromDefinition(const std::string& key, bool recursive = true);
    rt::Ref<FlxSprite> _loadCheckBox(const rt::Ref<rt::Xml>& data);
    rt::Ref<FlxSprite> _loadText(const rt::Ref<rt::Xml>& data);
    rt::Ref<FlxSprite> _loadBar(const rt::Ref<rt::Xml>& data);
    rt::Ref<FlxSprite> _loadBox(const rt::Ref<rt::Xml>& data);
    rt::Ref<FlxSprite> _loadLine(const rt::Ref<rt::Xml>& data);
    rt::Ref<FlxSprite> _loadRegion(const rt::Ref<rt::Xml>& data);
    rt::Ref<FlxSprite> _loadTileTest(const rt::Ref<rt::Xml>& data);
    rt::Ref<FlxSprite> _loadInputText(const rt::Ref<rt::Xml>& data);
    // setCallback: whether the "param" children become the stepper's params.
    rt::Ref<FlxSprite> _loadNumericStepper(const rt::Ref<rt::Xml>& data, bool setCallback = true);
    rt::Ref<FlxSprite> _loadDropDownMenu(const rt::Ref<rt::Xml>& data);
    rt::Ref<FlxSprite> _loadRadioGroup(const rt::Ref<rt::Xml>& data);
    // Also builds a child container for every "group" child, one page each.
    rt::Ref<FlxSprite> _loadTabMenu(const rt::Ref<rt::Xml>& data);
    // Appends one widget list per "list" child (ids by "," from here, else from the parent).
    void _loadCursor(const rt::Ref<rt::Xml>& data);

    // ---- element readers -----------------------------------------------------------------
    // A new element: a copy of the definition with data's attributes written over it, data's
    // name, and data's children (merged into a lone same-named child when combining).
    static rt::Ref<rt::Xml> consolidateData(const rt::Ref<rt::Xml>& data, const rt::Ref<rt::Xml>& definition,
                                            bool combineUniqueChildren = false);
    // The element's "anchor" child as an anchor offset by the element's x and y; null without one.
    rt::Ref<Anchor> _loadAnchor(const rt::Ref<rt::Xml>& data);
    rt::Ref<BorderDef> _loadBorder(const rt::Ref<rt::Xml>& data);
    rt::Ref<FontDef> _loadFontDef(const rt::Ref<rt::Xml>& data);
    // The attribute's text through getText, with the element's "context" and "code".
    std::string _loadString(const rt::Ref<rt::Xml>& data, const std::string& attribute);
    // Registers the tooltip of the element's "tooltip" child with the deepest screen's manager.
    void _loadTooltip(const rt::Ref<rt::Object>& thing, const rt::Ref<rt::Xml>& data);
    // A tooltip record from a "tooltip" element merged with the "default:tooltip" definition
    // (and its "use_def"); with no element, from that definition alone.
    rt::Ref<TooltipData> _loadTooltipData(const rt::Ref<rt::Xml>& tooltip);
    void _loadTooltipText(const rt::Ref<rt::Xml>& element, const std::string& attribute, const rt::Ref<TooltipData>& data);
    void _loadTooltipStyle(const rt::Ref<rt::Xml>& element, const rt::Ref<TooltipData>& data);

    // ---- registries ----------------------------------------------------------------------
    bool addAsset(const rt::Ref<FlxSprite>& asset, const std::string& key, const std::string& group_name = "", bool recursive = false);
    void _addTags(const std::vector<std::string>& tags, const std::string& key);
    void addToCleanup(const std::string& key);
    void addToScaledAssets(const std::string& key);
    void cleanup();
    void setSuperIndex(const rt::Ref<FlxUI>& flxUI);
    void setVariable(const std::string& key, const std::string& value);
    std::optional<std::string> getVariable(const std::string& key, bool recursive = true);

    // ---- lookups -------------------------------------------------------------------------
    rt::Ref<FlxSprite> getAsset(const std::string& key, bool recursive = true);
    bool hasAsset(const std::string& key, bool recursive = true);
    rt::Ref<FlxUIGroup> getGroup(const std::string& key, bool recursive = true);
    rt::Ref<rt::Xml> getDefinition(const std::string& key, bool recursive = true);
    rt::Ref<text::FlxText> getFlxText(const std::string& key, bool recursive = true);
    std::vector<rt::Ref<FlxSprite>> getAllAssets();
    std::vector<std::string> getAssetKeys();
    std::optional<std::vector<rt::Ref<FlxSprite>>> getAssetsWithTag(const std::string& tag);
    rt::Ref<FlxUIGroup> getAssetGroup(const std::string& key = "", const rt::Ref<FlxSprite>& thing = nullptr);

    // ---- showing and replacing -----------------------------------------------------------
    void showAsset(const std::string& key, bool visible, std::optional<bool> active = std::nullopt);
    void showGroup(const std::string& key, bool show, std::optional<bool> active = std::nullopt);
    bool toggleShow(const std::string& key);
    rt::Ref<FlxSprite> replaceAsset(const std::string& key, const rt::Ref<FlxSprite>& replace, bool center_x = true, bool center_y = true,
                                    bool destroy_old = true);
    rt::Ref<FlxSprite> removeAsset(const std::string& key, bool destroy = true);
    void replaceInGroup(const rt::Ref<FlxSprite>& target, const rt::Ref<FlxSprite>& replace, bool splice = false);
    void sendToFront(const std::string& key, bool recursive = true);
    void sendToBack(const std::string& key, bool recursive = true);
    void _sendTo(const rt::Ref<FlxSprite>& thing, rt::Int direction);

    // ---- events and requests -------------------------------------------------------------
    void getEvent(const std::string& name, const rt::Dynamic& sender, const rt::Dynamic& data,
                  const rt::Ref<rt::Array>& params = nullptr) override;
    void callEvent(const std::string& name, const rt::Dynamic& sender, const rt::Dynamic& data, const rt::Ref<rt::Array>& params = nullptr);
    rt::Dynamic getRequest(const std::string& name, const rt::Dynamic& sender, const rt::Dynamic& data,
                           const rt::Ref<rt::Array>& params = nullptr) override;
    static void event(const std::string& name, const rt::Dynamic& sender, const rt::Dynamic& data,
                      const rt::Ref<rt::Array>& params = nullptr);
    static rt::Dynamic request(const std::string& name, const rt::Dynamic& sender, const rt::Dynamic& data,
                               const rt::Ref<rt::Array>& params = nullptr);
    // The deepest open screen of the current state, when it is a UI screen; else null.
    static IFlxUIState* getLeafUIState();
    static void forceFocus(bool focused, const rt::Ref<FlxSprite>& thing);

    // ---- focus ---------------------------------------------------------------------------
    void onFocus(const rt::Ref<FlxSprite>& widget);
    void onFocusLost(const rt::Ref<FlxSprite>& widget);
    void setWidgetSuppression(const rt::Ref<FlxSprite>& asset, const rt::Ref<FlxSprite>& spared, bool suppressed = true);

    // ---- localisation --------------------------------------------------------------------
    void _tongueSet(const FlxUIGroup::MemberList& list, const rt::Ref<IFireTongue>& tongue);
    std::string getText(const std::string& flag, const std::optional<std::string>& context = std::string("data"), bool safe = true,
                        const std::optional<std::string>& code = std::string());
    static std::string formatFromCode(const std::string& text, const std::string& code);
    static rt::Ref<IFireTongue> __getTongue();
    // Font ids and sizes with the name (and size) passed through the deepest screen's translator
    // first; without one they pass unchanged.
    static std::string font(const std::string& name, const std::optional<std::string>& style = std::string(),
                            const std::optional<std::string>& extension = std::string(".ttf"));
    static rt::Int fontSize(const std::string& name, rt::Int size);
    static std::string fontStr(const std::string& name, const std::optional<std::string>& style = std::string());

    // ---- static helpers ------------------------------------------------------------------
    static rt::Ref<FlxSprite> _center(const rt::Ref<FlxSprite>& thing, bool centerX = true, bool centerY = true);
    static void _delta(const rt::Ref<FlxSprite>& thing, rt::Float dx = 0, rt::Float dy = 0);
    static rt::Int thisWidth();
    static rt::Int thisHeight();
    rt::Ref<rt::Xml> unparentXML(const rt::Ref<rt::Xml>& x);
    static rt::Int sortParams(const rt::Dynamic& a, const rt::Dynamic& b);

    void update(rt::Float elapsed) override;
    void destroy() override;

    // The widget sprite of an index entry (null for anything else).
    static rt::Ref<FlxSprite> spriteOf(const rt::Dynamic& value);
};

}  // namespace zazovu::ui
