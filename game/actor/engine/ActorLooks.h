#pragma once

#include <cstdint>

namespace cfg::Hearthold {
enum class RoleAIType : std::int32_t;
}

// A figure's colours, packed as the FastSkin shader unpacks them: skin (bits 0-2), hair (3-5), top (6-10) and
// trousers (11-14), each an index into the shader's palette of that part. Tops 0-15 are everyday wear; tops
// from 16 and trousers from 8 are the staff's uniforms, which nobody else wears. A pet's body wears the hair
// colour, its ears the trousers colour and its collar the top colour.
namespace AppLogic::ActorLooks {

std::uint32_t Pack(int skin, int hair, int top, int trousers);
// Tenants of neighbouring ids never share a top (up to 16 in a row), so no two of a level look alike.
std::uint32_t Tenant(std::int32_t tenantId);
// Staff by kind: the kind's uniform, skin and hair by the seed. Tenants and passers by the seed; pets' fur too.
std::uint32_t ForRole(cfg::Hearthold::RoleAIType role, std::uint32_t seed);
std::uint32_t Passer(std::uint32_t seed);
// Pet 1 wears golden fur and brown ears, as a pet shows before its look is known (0).
std::uint32_t Pet(std::int32_t petId);

} // namespace AppLogic::ActorLooks
