#pragma once
// The one place that knows every service and every folder's component classes: the app adds
// the services in frame order and registers the classes scene files may name.

#include <filesystem>

namespace sn {

class Engine;
struct AppOptions;

/// Adds the engine services in the order their frame hooks must run.
void AddAppServices(Engine& engine, const AppOptions& options,
                    const std::filesystem::path& dataFolder);
/// Registers every component class and asset loader of the game.
void RegisterAppTypes(Engine& engine);

}  // namespace sn
