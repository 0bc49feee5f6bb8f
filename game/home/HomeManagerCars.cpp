// The garage: cars and shops built after the home loads, buying, selling and the new marks.
#include "cfg/rows/HomeCarData.h"
#include "cfg/rows/HomeCarShopData.h"
#include "engine/core/Log.h"
#include "game/account/AccountEvents.h"
#include "game/framework/assets/GameAssetHelper.h"
#include "game/home/HomeConfig.h"
#include "game/framework/events/EventBus.h"
#include "game/home/HomeManager.h"
#include "game/home/HomeSceneObjects.h"
#include "game/home/HomeTables.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace AppLogic {

using cfg::Hearthold::GameCurrencyType;
using cfg::Hearthold::HomeCarQualityType;
using Nerith::Framework::EventBus;
using Nerith::Framework::RecordHelper::ETransactionName;
using Nerith::Framework::RecordHelper::RecordTransaction;

namespace {
// Builds the car and shop models from the table rows and the saved records, gives the cars hidden
// scene instances, and then handles buying, selling and the new marks. Init_Car fills the models
// that the other methods search by id. Which spot is taken is not stored on the facility:
// CheckFacilityParked works it out from the cars' own records. A purchase, a sale or a cleared new
// mark is written to the saved car map inside a transaction and copied into the model's Record_,
// so the two must stay equal. Events, sounds and most reports follow once the transaction has
// closed.
constexpr std::int32_t kSfxBuyLow = 498, kSfxBuyMiddle = 499, kSfxBuyHigh = 500, kSfxSale = 501;
} // namespace

HomeCarModel *HomeManager::CarModel(std::int32_t id) const {
    for (auto &c : _cars)
        if (c->Id() == id)
            return c.get();
    return nullptr;
}
HomeCarShopModel *HomeManager::CarShopModel(std::int32_t id) const {
    for (auto &s : _shops)
        if (s->ShopId() == id)
            return s.get();
    return nullptr;
}

// The facility models must exist before this runs. The check on saved spots asks FacilityModel,
// and with no facilities loaded every owned car would be reset to not owned.
void HomeManager::Init_Car() {
    _tokens.push_back(EventBus::Global().Subscribe<GlobalPlayerLevelChangeEvent>(
        [this](const GlobalPlayerLevelChangeEvent &) { OnPlayerLevelChange(); }));
    _cars.clear();
    _shops.clear();
    const HomeTables &t = Tables();
    for (const auto &row : t.Cars) {
        auto *saved = _record.HomeCarRecord->find(row->VehicleId);
        // The save is outside input: a car on a spot that is no facility loads unparked and not owned.
        if (saved && saved->HasBuy && !FacilityModel(saved->ParkFacility)) {
            engine::logWarning("home car " + std::to_string(row->VehicleId) + ": saved on unknown spot " +
                               std::to_string(saved->ParkFacility) + ", loads as not owned");
            // Both fields are changed through the pointer that find returned, before the model is
            // built from the same entry, so record and model agree. The new mark is left as it was
            // saved.
            saved->HasBuy = false;
            saved->ParkFacility = -1;
        }
        std::unique_ptr<HomeCarModel> model;
        if (saved) {
            model = std::make_unique<HomeCarModel>(*row, *saved);
        } else {
            // A car the save does not know starts not owned, on spot -1 and marked new. It goes
            // into the map at once, so every table car has an entry from here on.
            const CarRecord fresh{row->VehicleId, false, -1, true};
            _record.HomeCarRecord->insert_or_assign(row->VehicleId, fresh);
            model = std::make_unique<HomeCarModel>(*row, fresh);
        }
        if (model->IsNew())
            _waitToViewCar = true;
        _cars.push_back(std::move(model));
    }
    _lastTotalCarShopUnlockCount = 0;
    for (const auto &row : t.Shops) {
        const auto *saved = _record.HomeCarShopRecord->find(row->ShopId);
        auto model = std::make_unique<HomeCarShopModel>(*this, *row, saved);
        if (model->Unlock)
            ++_lastTotalCarShopUnlockCount;
        _shops.push_back(std::move(model));
    }
    // Linking waits until all shops are built. The lists hold raw pointers into _cars, valid only
    // until that vector is cleared. A car whose shop id is unknown stays in _cars but in no shop's
    // list, and BuyCar refuses it.
    for (auto &c : _cars) {
        if (auto *shop = CarShopModel(c->ShopId()))
            shop->CarModels.push_back(c.get());
        else
            engine::logError("汽车【" + std::to_string(c->Id()) + "】的所属商店ID在数据表中不存在！");
    }
    _shopController = engine::world().findObjectOfType<HomeShopController>(true);
    if (_shopController)
        _shopController->InitSpawnCarModels();
    auto *root = engine::world().find("AllCarRoot");
    _allCarRoot = root ? &root->transform() : nullptr;
    _carObjects.clear();
    // The instances start inactive, with their controller disabled. Without the root object, or
    // for a car whose template is not found, _carObjects gets no entry and CarObject returns null
    // for that id.
    if (_allCarRoot)
        for (auto &c : _cars)
            if (auto *instance = InstantiateCar(*c, _allCarRoot)) {
                _carObjects[c->Id()] = instance;
                if (auto *controller = instance->getComponent<HomeCarController>())
                    controller->setEnabled(false);
                SetLayerForAllChildren(*instance, "HomeSim");
                instance->setActive(false);
            }
    // The spots come last because the car models and their instances are complete only at this
    // point.
    for (auto &[id, facility] : _facilityControllers)
        if (facility->ParkPoint)
            facility->ParkPoint->InitSpawn();
}

engine::GameObject *HomeManager::CarObject(std::int32_t id) const {
    auto it = _carObjects.find(id);
    return it == _carObjects.end() ? nullptr : it->second;
}

engine::GameObject *HomeManager::InstantiateCar(const HomeCarModel &car, engine::Transform *parent) const {
    const std::string address(car.Info->PrefabPath);
    auto *instance = N().InstantiateCar(address, parent);
    if (!instance)
        engine::logError("home car " + std::to_string(car.Id()) + ": no template " + address);
    return instance;
}

namespace {
// The pointer to member picks which of the two maps in the settings is searched, so background and
// icon share one lookup. Null comes back for missing settings, a missing entry, an empty address,
// or an address asked for before the asset helper is initialised.
engine::Sprite *qualitySprite(const std::map<cfg::Hearthold::HomeCarQualityType,
                                             engine::data::AssetRef<engine::Sprite>> HomeConfig::*map,
                              cfg::Hearthold::HomeCarQualityType quality) {
    auto *config = HomeConfig::Instance();
    if (!config)
        return nullptr;
    auto it = (config->*map).find(quality);
    if (it == (config->*map).end())
        return nullptr;
    // The settings load before the packages: an address not resolved then is looked up now.
    if (auto *s = it->second.asset.get())
        return s;
    const auto &address = it->second.address.address;
    if (address.empty() || !Nerith::Framework::GameAssetHelper::IsInit())
        return nullptr;
    // The sprite found here is not stored back into the entry, so an unresolved entry is looked up
    // again on each call.
    return Nerith::Framework::GameAssetHelper::FindAsset<engine::Sprite>(address).get();
}
} // namespace

engine::Sprite *HomeManager::GetQualityBg(cfg::Hearthold::HomeCarQualityType quality) {
    return qualitySprite(&HomeConfig::HomeCarQualityBg, quality);
}
engine::Sprite *HomeManager::GetQualityIcon(cfg::Hearthold::HomeCarQualityType quality) {
    return qualitySprite(&HomeConfig::HomeCarQualityIcon, quality);
}

void HomeManager::SetLayerForAllChildren(engine::GameObject &parentObject, const std::string &layerName) {
    const int layer = engine::layers::nameToLayer(layerName);
    if (layer < 0) {
        engine::logError("Layer not found!");
        return;
    }
    parentObject.layer = layer;
    auto &t = parentObject.transform();
    for (int i = 0; i < t.childCount(); ++i)
        SetLayerForAllChildren(t.child(i)->gameObject(), layerName);
}

// Null means either an unknown facility or a free spot, so a caller that needs the difference must
// check FacilityModel first. If two owned cars name the same spot, the one earlier in _cars is
// returned.
HomeCarModel *HomeManager::CheckFacilityParked(std::int32_t facilityId) const {
    if (!FacilityModel(facilityId)) {
        engine::logInfo("facility empty");
        return nullptr;
    }
    for (auto &c : _cars)
        if (c->HasBuy() && c->ParkFacility() == facilityId)
            return c.get();
    return nullptr;
}

namespace {
// Sorts a copy of raw pointers, so the owning vector keeps its order and the lowest id is picked
// whatever order the models were built in.
template <class V> std::vector<HomeFacilityModel *> byId(const V &facilities) {
    std::vector<HomeFacilityModel *> out;
    for (auto &f : facilities)
        out.push_back(f.get());
    std::sort(out.begin(), out.end(), [](auto *a, auto *b) { return a->Id() < b->Id(); });
    return out;
}
} // namespace

// Prefers a built free spot, then an unbuilt one in a zone already raised, then any other unbuilt
// one. With spot 31 built and taken and 32 unbuilt in a level 1 zone, the result is 32. The result
// may therefore be unbuilt, and BuyCar refuses such a spot.
HomeFacilityModel *HomeManager::CheckAnyFacilityCanPark() const {
    const auto sorted = byId(_facilities);
    for (auto *f : sorted)
        if (f->IsBuilt() && !CheckFacilityParked(f->Id()))
            return f;
    std::vector<HomeDevZoneModel *> zones;
    for (auto &z : _zones)
        if (z->Level() > 0)
            zones.push_back(z.get());
    std::sort(zones.begin(), zones.end(), [](auto *a, auto *b) { return a->Id() < b->Id(); });
    for (auto *z : zones)
        for (auto *f : z->FacilityModels)
            if (!f->IsBuilt())
                return f;
    // Every built spot is known to be taken by now, so this finds the lowest id among unbuilt
    // spots outside the raised zones, or null when all are built and taken.
    for (auto *f : sorted)
        if (!f->IsBuilt() || !CheckFacilityParked(f->Id()))
            return f;
    return nullptr;
}

bool HomeManager::BuyCar(HomeCarModel &model, std::int32_t facilityId, bool isFree) {
    // An owned car, or a spot that is unbuilt or taken, is refused: a purchase never moves or stacks cars.
    if (model.HasBuy()) {
        engine::logInfo("home: car " + std::to_string(model.Id()) + " is owned");
        return false;
    }
    HomeFacilityModel *spot = nullptr;
    // A facilityId of 0 means the purchase did not start from a spot, and the built free spot with
    // the lowest id is used.
    const bool fromSpot = facilityId != 0;
    if (fromSpot) {
        spot = FacilityModel(facilityId);
        if (!spot || !spot->IsBuilt() || CheckFacilityParked(facilityId)) {
            engine::logInfo("home: spot " + std::to_string(facilityId) + " cannot take a car");
            return false;
        }
    } else {
        for (auto *f : byId(_facilities))
            if (f->IsBuilt() && !CheckFacilityParked(f->Id())) {
                spot = f;
                break;
            }
        if (!spot) {
            engine::logInfo("无可用的停车位！");
            return false;
        }
    }
    auto *shop = CarShopModel(model.ShopId());
    if (!shop) {
        engine::logInfo("商店不存在！");
        return false;
    }
    if (!shop->Unlock) {
        engine::logInfo("商店未解锁！");
        return false;
    }
    // Both prices are charged when both are above zero. Cash must stay first, since the consume
    // report below reads prices[0].
    const CostList prices{{GameCurrencyType::Cash, static_cast<std::int64_t>(model.Info->PriceCash)},
                          {GameCurrencyType::Diamond, static_cast<std::int64_t>(model.Info->PriceGem)}};
    CostList failed;
    for (const auto &p : prices)
        if (p.Num > 0 && !N().CanPay(p))
            failed.push_back(p);
    if (!failed.empty() && !isFree) {
        engine::logInfo("货币不足！");
        const auto diamond = std::find_if(failed.begin(), failed.end(),
                                          [](auto &c) { return c.Type == GameCurrencyType::Diamond; });
        // Diamond takes precedence when both currencies fall short. For a car at 5000 cash and 20
        // gems with neither affordable, the page opens for Diamond with 20, which is the full
        // price and not the missing part.
        const auto &pick = diamond != failed.end() ? *diamond : failed.front();
        N().OpenQuickPage(pick.Type, pick.Num);
        return false;
    }
    {
        // Nothing has been changed before this point, so every refusal above leaves money and
        // records alone. The block ends the transaction before the event is published, so
        // listeners see the finished purchase.
        RecordTransaction t(ETransactionName::HomeCarBuy);
        if (!isFree) {
            for (const auto &p : prices)
                if (p.Num > 0)
                    N().Cost(p);
            if (prices[0].Num > 0)
                N().Report("OnCashConsume", "购买家园内的豪车", static_cast<double>(prices[0].Num));
        }
        N().Add({GameCurrencyType::WealthValue, model.Info->WealthBonus});
        auto &r = (*_record.HomeCarRecord)[model.Id()];
        // Buying keeps the new mark. If the entry does not carry this car's id, as when operator[]
        // has just created it, the mark is taken from the model instead.
        r = CarRecord{model.Id(), true, spot->Id(), r.CarId == model.Id() ? r.IsNew : model.IsNew()};
        model.Record_ = r;
    }
    EventBus::Global().Publish(HomeBuyCarEvent(model.Id(), spot->Id()));
    switch (model.Quality()) {
    case HomeCarQualityType::General: N().PlaySound(kSfxBuyLow); break;
    case HomeCarQualityType::Rate: N().PlaySound(kSfxBuyMiddle); break;
    case HomeCarQualityType::Luxury:
    case HomeCarQualityType::Treasure: N().PlaySound(kSfxBuyHigh); break;
    default: break;
    }
    N().ShowCarReward(model.Id(), [this, fromSpot] {
        if (fromSpot)
            ExitGarageState();
    });
    N().Report("OnCarGet", "", model.Id());
    return true;
}

void HomeManager::SaleCar(std::int32_t facilityId) {
    auto *car = FacilityModel(facilityId) ? CheckFacilityParked(facilityId) : nullptr;
    if (!car)
        return;
    {
        RecordTransaction t(ETransactionName::HomeCarSale);
        N().Cost({GameCurrencyType::WealthValue, car->Info->WealthBonus});
        // The cast drops the fraction: a price of 1001 at a proportion of 0.5 gives 500. A price
        // of 1 gives 0, and then nothing is added.
        const auto cash = static_cast<std::int64_t>(car->Info->PriceCash * car->Info->SaleProportion);
        const auto gems = static_cast<std::int64_t>(car->Info->PriceGem * car->Info->SaleProportion);
        if (cash > 0)
            N().Add({GameCurrencyType::Cash, cash});
        if (gems > 0)
            N().Add({GameCurrencyType::Diamond, gems});
        // The amounts received, not the full prices.
        if (car->Info->PriceCash > 0)
            N().Report("OnCashGet", "出售家园内的豪车", static_cast<double>(cash));
        if (car->Info->PriceGem > 0)
            N().Report("OnGemGet", "出售家园内的豪车", static_cast<double>(gems));
        // A sold car returns to not owned on spot -1, which frees the spot, and it does not come
        // back as new.
        const CarRecord r{car->Id(), false, -1, false};
        _record.HomeCarRecord->insert_or_assign(car->Id(), r);
        car->Record_ = r;
    }
    N().PlaySound(kSfxSale);
    N().Report("OnCarSell", "", car->Id());
    // The spot comes from the argument because the car's record already holds -1.
    EventBus::Global().Publish(HomeSaleCarEvent(car->Id(), facilityId));
}

void HomeManager::CheckNewCar(HomeCarModel &model) {
    auto *shop = CarShopModel(model.ShopId());
    // While the shop is locked the mark stays, so the car still counts as new once the shop opens.
    // Returning here also avoids opening a transaction when there is nothing to clear.
    if (!model.IsNew() || !shop || !shop->Unlock)
        return;
    RecordTransaction t(ETransactionName::HomeCarCheck);
    auto &r = (*_record.HomeCarRecord)[model.Id()];
    r = model.Record_;
    r.IsNew = false;
    model.Record_ = r;
}

bool HomeManager::GetShopHasNewCar(const HomeCarShopModel &model) const {
    if (!model.Unlock)
        return false;
    return std::any_of(model.CarModels.begin(), model.CarModels.end(), [](auto *c) { return c->IsNew(); });
}

bool HomeManager::CheckAnyCarIsNew() const {
    for (auto &c : _cars) {
        auto *shop = CarShopModel(c->ShopId());
        if (shop && shop->Unlock && c->IsNew())
            return true;
    }
    return false;
}

void HomeManager::UpdateAllShopUnlockData() {
    for (auto &s : _shops)
        s->CheckAndUpdateUnlockCondition();
}

} // namespace AppLogic
