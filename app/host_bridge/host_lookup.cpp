/*
 * Holds one process-wide lookup pointer; while it is null, requests go to the desktop host.
 */
#include "app/host_bridge/host_lookup.h"

#include "app/host_bridge/desktop_host.h"

namespace host {
namespace {
HostLookup* g_lookup = nullptr;
}

HostLookup& host_lookup() { return g_lookup ? *g_lookup : desktop_host(); }

void set_host_lookup(HostLookup* lookup) { g_lookup = lookup; }

}  // namespace host
