// The registries of interaction points and move points; the queues' run with the queue behaviour cases.
#include "tests/game/actor/engine/PointRegistryCases.h"

#include "cfg/Tables.h"
#include "cfg/TbFacilityTypeData.h"
#include "cfg/rows/FacilityTypeData.h"
#include "game/config/TableManager.h"

namespace pointstest {
namespace {

class PointsSuite : public ::testing::Test {
protected:
    engine::Harness h{engine::HarnessConfig{HH_DATA_DIR}};
    Registries registries;
};
class InteractionPoints : public PointsSuite {};
class MovePoints : public PointsSuite {};

HH_POINT_REGISTRY_CASES(InteractionPoints, InteractionKind)
HH_POINT_REGISTRY_CASES(MovePoints, MoveKind)

TEST_F(InteractionPoints, AFacilityIsIndexedByItsTypesCategory) {
    Registries &r = registries;
    auto *o = engine::world().createObject("Facility");
    auto *facility = o->addComponent<FakeFacility>();
    facility->keys = PointOwner::Keys{static_cast<std::int32_t>(cfg::Hearthold::FacilityType::Desk), 10012};
    auto *p = Place<InteractionPoint>("Desk", &o->transform(), glm::vec3(0), [](InteractionPoint &) {});
    const auto category = static_cast<std::int32_t>(
        cfg::TableManager::Tables().TbFacilityTypeData().Get(cfg::Hearthold::FacilityType::Desk).FacilityCategory);
    InteractionPointQuery q;
    q.Type = InteractionPointQueryType::FacilityCategory;
    q.FacilityCategory = category;
    std::vector<InteractionPoint *> out;
    r.points.Query({q}, out);
    EXPECT_EQ(out, std::vector<InteractionPoint *>{p});
}

} // namespace
} // namespace pointstest
