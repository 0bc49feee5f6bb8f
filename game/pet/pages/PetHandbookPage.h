/*
 * Declares a page that feeds its own recycling grid, and the cell type that grid shows. The grid
 * asks the page for a count and a size, both answered straight from fields, so the model list and
 * the cell size have to be up to date before the grid is refreshed. Cells are reused while
 * scrolling and refer back to a model and to the page through plain pointers. The page also holds
 * the sort direction, the sign-mode zone and one animation clock.
 */
#pragma once
// The pet hand-book (124) and the pet picker (150): one page over the country's pets, by tab and sort. In the
// hand-book a cell opens the pet's page; in the picker it signs the pet to the zone, moves it or takes it off.
#include "engine/ui/RecyclingGrid.h"
#include "game/framework/events/Event.h"
#include "game/pet/PetManager.h"
#include "game/ui/framework/UIPage.h"

#include <vector>

namespace engine {
class Button;
class Dropdown;
class Image;
class Text;
class ToneEffect;
class GameObject;
namespace data {
template <class T> class Describe;
}
} // namespace engine
namespace Nerith::Framework {
class SimpleAnimation;
}

namespace AppLogic::Pet {

class PetModel;
class PetHandbookPage;

// The underlying type is fixed and the values are written out, so reordering the names must not
// change the numbers.
enum class PetHandbookPageUseType : std::int32_t { Normal = 0, Sign = 1 };

class PetHandbookItem : public engine::GridCell {
public:
    static constexpr const char *CanLevelupClipName = "CanLevelupClip";

    engine::Ref<engine::Button> _btnMain;
    engine::Ref<engine::GameObject> _unlockedLayer, _lockedLayer, _sickLayer;
    engine::Ref<engine::Text> _nameText, _levelText;
    engine::Ref<engine::GameObject> _unlockIconImageGreyBG;
    engine::Ref<engine::Image> _unlockIconImageBG, _unlockIconImage;
    engine::Ref<engine::ToneEffect> _unlockIconUiEffect;
    engine::Ref<engine::Image> _lockedIconImage;
    engine::Ref<engine::GameObject> _propertyLayer, _incomeBuffIcon, _likabilityBuffIcon;
    engine::Ref<engine::Text> _buffText;
    engine::Ref<engine::GameObject> _canLevelUpObj, _canLevelUpObj2, _signedObj;
    // Poses the first marker: its clip "CanLevelupClip".
    engine::Ref<Nerith::Framework::SimpleAnimation> CanLevelupClip;

    void SetData(PetModel *model, PetHandbookPage *page, bool isNormalSign);
    void UpdateUI();
    // Takes the time from outside instead of counting it in the cell, which lets cells that scroll
    // into view join at the same point of the pulse.
    void SetLevelUpAnimationTime(float time);
    void OnMainBtnPressed();
    void PetSignClick();
    void EmployPet();
    PetModel *Model() const { return _model; }

    // The same string the class is registered under in hh_game_pet_pages_register.
    std::string cellType() const override { return "PetHandbookItem"; }
    int drawPriority() const override { return 0; }
    void awake() override;
    static void describe(engine::data::Describe<PetHandbookItem> &d);

private:
    // Borrowed and null until the cell has been given a pet, so code that can run on a fresh cell
    // has to allow for null.
    PetModel *_model = nullptr;
    PetHandbookPage *_page = nullptr;
    bool _isNormalSign = false;
};

// As the page is itself the GridSource, the grid calls back into this object and must not ask for
// cells once the page is gone.
class PetHandbookPage final : public Nerith::LightWeightUI::UIPage, public engine::GridSource {
public:
    engine::Ref<engine::Button> _btnClose, _btnSelectUnlock, _btnHelp;
    engine::Ref<engine::Text> _btnSelectUnlockText;
    engine::Ref<engine::GameObject> _btnUnlockSelectedBG;
    engine::Ref<engine::Button> _btnSelectLocked;
    engine::Ref<engine::Text> _btnSelectLockedText;
    engine::Ref<engine::GameObject> _btnLockedSelectedBG;
    engine::Ref<engine::Dropdown> DropdownSorting;
    engine::Ref<engine::Button> BtnSortingDirection;
    engine::Ref<engine::RecyclingGrid> grid;
    engine::Ref<PetHandbookItem> cellTemplateItem;
    // The second tint lowers the three colour channels and leaves alpha at 1, so it darkens
    // without fading.
    engine::Color _btnSelectColor{1, 1, 1, 1}, _btnUnselectColor{0.6f, 0.6f, 0.6f, 1};
    engine::Ref<engine::Button> _btnGetPet;
    engine::Ref<engine::GameObject> _btnGetPetRedPoint;
    engine::Ref<engine::Button> _btnGetPet2;
    engine::Ref<engine::GameObject> _noPetLayer, _allPetLayer, _bottomLayer;

    PetHandbookPageSelectType SelectType = PetHandbookPageSelectType::All;
    PetHandbookPageUseType UseType = PetHandbookPageUseType::Normal;
    // The zone signed to in sign mode; 0 for none.
    int RefDevZoneModel = 0;
    // One clock for the whole page, not one per cell; the length of a pulse is the constant below
    // it.
    float levelUpAnimationTime = 0;
    static constexpr float levelUpAnimationDuration = 1.333f;

    void SetUseType(PetHandbookPageUseType type, int zoneId, bool isNormalSign);
    // Static, so it cannot see a page's _isSortDescending: the direction is kept apart from the
    // sort type.
    static PetModelSortType GetSortTypeByDropDownIndex(int index);
    // Gives the live list, not a snapshot; a caller that keeps iterators loses them when the list
    // is rebuilt.
    const std::vector<PetModel *> &ModelList() const { return _modelList; }
    void UpdateUI(PetHandbookPageSelectType type);
    void RefreshScroller();
    void TutorialOpenFirstModelPetDetailPage();
    void TutorialSignFirstModel();
    bool IsSortDescending() const { return _isSortDescending; }
    void CloseSelf();
    // Moves the shared pulse on and poses every shown cell.
    void TickPulse(float unscaledDelta);

    // Valid data indices run from 0 to this count minus 1, so an empty list means no cells.
    int cellCount(engine::RecyclingGrid &) override { return static_cast<int>(_modelList.size()); }
    // Ignores the index: all cells share one size, which stays at its default until
    // _cellProperties is set.
    engine::CellSize cellSize(engine::RecyclingGrid &, int) override { return _cellProperties; }
    engine::Ref<engine::GameObject> cellTemplate(engine::RecyclingGrid &, int) override;
    void fillCell(engine::RecyclingGrid &, engine::GridCell &cell, int dataIndex, int repeatIndex) override;

    void OnCreate() override;
    bool OnMobileNativeBackEvent() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    static void describe(engine::data::Describe<PetHandbookPage> &d);

private:
    void DisposeTokens();
    bool _isSortDescending = true;
    bool _isNormalSign = false;
    // Pointers to models the page does not own; their order is the order of the cells.
    std::vector<PetModel *> _modelList;
    engine::CellSize _cellProperties;
    // Subscriptions held together so that DisposeTokens can end them in one go.
    std::vector<Nerith::Framework::SubscriptionToken> _tokens;
};

} // namespace AppLogic::Pet
