#pragma once
// Makes the account's scene components (the fly effects) known to scenes and templates (idempotent).
namespace engine::data {
class TypeRegistry;
}

namespace AppLogic {
void RegisterAccountTypes(engine::data::TypeRegistry& registry);
}
