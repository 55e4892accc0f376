// The backend contract's by-name table, apart from the contract: its link to the index converts
// through the index's type, whose header includes the contract.
#include "modloader/backends/IBackend.h"

#include "modloader/backends/ModlayerAssetLibrary.h"

RT_REGISTER(modlayer::backends::IBackend, "modlayer.backends.IBackend", rt::Object) {
    using modlayer::backends::IBackend;
    using modlayer::backends::ModlayerAssetLibrary;
    c.fieldBy(
        "modlayerLibrary", [](IBackend& b) { return rt::Dynamic(b.modlayerLibrary.lock()); },
        [](IBackend& b, const rt::Dynamic& v) { b.modlayerLibrary = v.as<ModlayerAssetLibrary>(); });
    RT_METHOD(c, init);
    RT_METHOD(c, destroy);
    RT_METHOD(c, clearCache);
    RT_METHOD(c, exists);
    RT_METHOD(c, getBytes);
    RT_METHOD(c, getText);
    RT_METHOD(c, getPath);
    RT_METHOD(c, list);
    RT_METHOD(c, stripAssetsPrefix);
}
