// A seam for tests: called at every server pass and before each gated server runs.
#pragma once

enum AppServerEvent { kAppServerPass = 0, kAppServerJvs, kAppServerConfig, kAppServerCredit, kAppServerSound };
typedef void (*AppServerTraceFunc)(AppServerEvent event);
extern AppServerTraceFunc g_AppServerTrace;
