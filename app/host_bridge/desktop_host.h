#pragma once
// The host activity on the desktop: an in-process registry of host methods
// keyed by class path, name and type signature, so that a lookup naming a
// wrong class, name or signature finds nothing, as on the phone.
//
// The methods the game registers (register_desktop_methods) do on the desktop
// what can sensibly be done there: ad requests are written to the log and the
// trace (no ad network runs here), the exit dialog is a real dialog when there
// is a window, sharing exports the latest photo to the user's pictures folder
// (written whole under a new name, or not at all; nothing when the latest save
// failed, as the photo there is then an older one) and says which in a notice
// in the picture, and the store pages say what would open on the phone. Each
// writes a "desktop_host" trace record {method, effect, ...}.

#include "app/host_bridge/host_lookup.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace host {

class DesktopHost final : public HostLookup {
public:
    // The argument is present for methods called with one 64-bit argument.
    using Handler = std::function<void(std::optional<std::int64_t> arg)>;

    // Adds (or replaces) a static method of `classPath`.
    void add(const std::string& classPath, const std::string& name, const std::string& signature, Handler h);
    void clear();
    // Class references handed out by findStaticMethod and not yet released.
    int openClassRefs() const { return openRefs_; }

    bool findStaticMethod(const char* classPath, const char* name, const char* signature, MethodRef& out) override;
    void callStaticVoid(const MethodRef& m) override;
    void callStaticVoidLong(const MethodRef& m, std::int64_t arg) override;
    void releaseClass(const MethodRef& m) override;

private:
    struct HostClass {
        std::map<std::pair<std::string, std::string>, Handler> methods;  // (name, signature)
    };
    std::map<std::string, HostClass> classes_;
    int openRefs_ = 0;
};

// Registers the host activity's methods, as the desktop implements them, under `classPath`.
void register_desktop_methods(DesktopHost& host, const std::string& classPath);

// The desktop host the game uses unless another lookup is installed; filled
// with the desktop methods under AppActivityClassName on first use.
DesktopHost& desktop_host();

// What a share tells the player in the picture: a notice (engine/prompt.h)
// of a few kind words, with a tick when `saved`. The web page's share says
// the same where no download is offered.
void tell_player(const char* words, bool saved = false);

// Where the shares put the latest photo: $XDG_PICTURES_DIR, else ~/Pictures.
// Empty when neither names an absolute folder.
std::filesystem::path pictures_dir();

}  // namespace host
