"""The operate page's zone panels: the tenant's room and service requirements, the sign requirements, the
special shop panel and the fame stars. make_operate_pages.py places them."""
from palette import BLUE, GOLD, GREEN
from make_hud_pages import O, C, T, img, pic, text, at, stretch

SERVICE_CELLS = 5
GREEN, RED = [0.2, 0.7, 0.2, 1], [0.85, 0.2, 0.2, 1]


def _grid(d, name, key, rect, cell_type, cell_key, cell_fields, cell_children, cell_size=(120, 140)):
    """A scrolling list with its cell template (kept inactive inside it)."""
    w, h = cell_size
    cell = d.obj(name + "Cell", at(0, 0, w, h), [img([1, 1, 1, 1], False), dict({"type": cell_type, "key": cell_key},
                                                                                **cell_fields)],
                 cell_children, key=key + "Cell", active=False)
    content = d.obj("Content", {"anchorMin": [0, 1], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, [], [],
                    key=key + "Content")
    return d.obj(name, rect, [img([0, 0, 0, 0.05]), {"type": "RectMask2D"},
                              {"type": "ScrollRect", "key": key + "Scroll", "horizontal": False, "inertia": False,
                               "content": T(key + "Content")},
                              {"type": "RecyclingGrid", "key": key + "Grid", "spacing": [10, 10]}],
                 [content, cell], key=key)


def room_req_panel(d):
    k = "roomReq"
    cell_children = [
        d.obj("BgNotEnough", stretch(), [img([1, 0.85, 0.85, 1], False)], key=k + "BgNo"),
        d.obj("BgNotEnough2", at(0, -50, 100, 30), [img([0.9, 0.3, 0.3, 1], False)], key=k + "BgNo2"),
        d.obj("BgEnough", stretch(), [img([0.85, 1, 0.85, 1], False)], key=k + "BgYes", active=False),
        d.obj("ImgIcon", at(0, 10, 90, 90), [dict(img([1, 1, 1, 1], False), key=k + "Icon")]),
        d.obj("reqLevl", at(0, -50, 100, 30), [text("1", 22, key=k + "Level", color=(0, 0, 0, 1))]),
        d.obj("buttonJump", stretch(), [img([0, 0, 0, 0.01]), {"type": "Button", "key": k + "Jump"}]),
    ]
    cell_fields = {"BgNotEnough": O(k + "BgNo"), "BgNotEnough2": O(k + "BgNo2"), "BgEnough": O(k + "BgYes"),
                   "reqLevl": C(k + "Level"), "ImgIcon": C(k + "Icon"), "buttonJump": C(k + "Jump")}
    grid = _grid(d, "RoomReqScroller", k, at(120, -20, 700, 160), "DevZoneOperateRoomReqCell", k + "CellComp",
                 cell_fields, cell_children)
    signed = d.obj("SignTalent", stretch(), [], [
        d.obj("Icon", at(-420, 20, 100, 100), [dict(img([1, 1, 1, 1], False), key=k + "TenantIcon")]),
        d.obj("Photobg", at(-420, 20, 120, 120), [dict(img([1, 1, 1, 0.3], False), key=k + "Photo")]),
        d.obj("TalentName", at(-420, -60, 200, 36), [text("", 24, key=k + "Name", color=(0, 0, 0, 1))]),
        d.obj("FitIcon", at(420, 60, 40, 40), [img(GREEN, False)], key=k + "Fit", active=False),
        d.obj("NOtFitIcon", at(420, 60, 40, 40), [img(RED, False)], key=k + "NotFit", active=False),
        grid], key=k + "Signed")
    unsigned = d.obj("UnSignTalent", stretch(), [], [text_obj(d, "Room_NoTenant")], key=k + "Unsigned",
                     active=False)
    comp = {"type": "DevZoneOperateRoomReq", "RoomReqScroller": C(k + "Grid"), "roomReqCell": O(k + "Cell"),
            "roomReqCellRect": T(k + "Cell"), "SignTalent": O(k + "Signed"), "UnSignTalent": O(k + "Unsigned"),
            "FitIcon": O(k + "Fit"), "NOtFitIcon": O(k + "NotFit"), "Icon": C(k + "TenantIcon"),
            "Photobg": C(k + "Photo"), "TalentName": C(k + "Name")}
    return d.obj("DevZoneOperateRoomReq", at(0, 0, 1040, 220), [comp], [signed, unsigned])


def loc_text(idt, size=24):
    """A label showing the text of a localisation key."""
    return [text("", size, color=(0, 0, 0, 1)),
            {"type": "LocalizationTMP", "IDT": idt, "FontTypeName": "Default", "FontStyleName": "Normal"}]


def text_obj(d, idt):
    return d.obj("Text", stretch(), loc_text(idt))


def service_req_panel(d):
    k = "serviceReq"
    cells = []
    for i in range(SERVICE_CELLS):
        c = "%s%d" % (k, i)
        cells.append(d.obj("DevZoneOperateServiceReqCell%d" % i, at(-420 + i * 210, -20, 200, 120), [
            {"type": "DevZoneOperateServiceReqCell", "key": c + "Comp", "devzoneMame": C(c + "Name"),
             "reqGrage": C(c + "Grade"), "Icon": C(c + "Icon"), "enough": O(c + "Yes"), "NotEnough": O(c + "No"),
             "buttonJump": C(c + "Jump"), "greenColor": GREEN, "redColor": RED}], [
            d.obj("Icon", at(-60, 0, 60, 60), [dict(img([1, 1, 1, 1], False), key=c + "Icon")]),
            d.obj("devzoneMame", at(30, 25, 130, 30), [text("", 20, key=c + "Name", color=(0, 0, 0, 1))]),
            d.obj("reqGrage", at(30, -15, 130, 30), [text("", 20, key=c + "Grade", color=(0, 0, 0, 1))]),
            d.obj("enough", at(80, 40, 24, 24), [img(GREEN, False)], key=c + "Yes", active=False),
            d.obj("NotEnough", at(80, 40, 24, 24), [img(RED, False)], key=c + "No", active=False),
            d.obj("buttonJump", stretch(), [img([0, 0, 0, 0.01]), {"type": "Button", "key": c + "Jump"}])],
            active=False))
    signed = d.obj("SignTalent", stretch(), [], cells + [
        d.obj("FitIcon", at(480, 60, 40, 40), [img(GREEN, False)], key=k + "Fit", active=False),
        d.obj("NOtFitIcon", at(480, 60, 40, 40), [img(RED, False)], key=k + "NotFit", active=False)],
        key=k + "Signed")
    unsigned = d.obj("UnSignTalent", stretch(), [], [text_obj(d, "Service_NoTenant")], key=k + "Unsigned",
                     active=False)
    comp = {"type": "DevZoneOperateServiceReqNew", "key": k + "Comp", "SignTalent": O(k + "Signed"),
            "UnSignTalent": O(k + "Unsigned"), "FitIcon": O(k + "Fit"), "NOtFitIcon": O(k + "NotFit"),
            "DevZoneOperateServiceReqCellList": []}
    return d.obj("DevZoneOperateServiceReqNew", at(0, -230, 1040, 180), [comp], [signed, unsigned])


def tenant_sign_req_panel(d):
    k = "signReq"
    # The cell component on the first child comes with the sign requirement cell; the grid cell holds it.
    grid = _grid(d, "RoomReqScroller", k, stretch(), "DevZoneOperateTenantSignReqGridCell", k + "CellComp", {},
                 [d.obj("SignReqCell", stretch(), [], key=k + "Inner")])
    comp = {"type": "DevZoneOperateTenantSignReq", "RoomReqScroller": C(k + "Grid"), "signReqCell": O(k + "Cell"),
            "signReqCellRect": T(k + "Cell")}
    return d.obj("DevZoneOperateTenantSignReq", at(0, -430, 1040, 160), [comp], [grid])


def zone_panels(d):
    """The requirement panels of a room's tenant, below the room tab."""
    return d.obj("@_rectZoneRequirementPanels", at(0, -200, 1040, 600), [], [
        room_req_panel(d), service_req_panel(d), tenant_sign_req_panel(d)])


def service_cells(d, root):
    """The service panel's cell list takes its references once the page is resolved."""
    def walk(o):
        for c in o.get("components", []):
            if c["type"] == "DevZoneOperateServiceReqNew":
                c["fields"]["DevZoneOperateServiceReqCellList"] = [
                    {"$ref": d.comps["serviceReq%dComp" % i]} for i in range(SERVICE_CELLS)]
        for ch in o.get("children", []):
            walk(ch)
    walk(root)


def special_type(d):
    """The special shop panel: its component and children."""
    k = "special"
    comp = {"type": "DevZoneOperateSpecialType", "BtnUpgrade": C(k + "Btn"), "ImgMaxLevelMark": O(k + "Max"),
            "ImgSelectedTargetIcon": C(k + "Icon"), "TextSelectedTargetName": C(k + "Name"),
            "ImgSelectedTargetCostIcon": C(k + "CostIcon"), "TextSelectedTargetCostValue": C(k + "Cost"),
            "CurrentBuffValue": C(k + "Now"), "NextLevelBuffValue": C(k + "Next"), "NextLevelRoot": O(k + "NextRoot"),
            "CurrentCashIcon": O(k + "CashNow"), "NextCashIcon": O(k + "CashNext"),
            "CurrentTenantExp": O(k + "ExpNow"), "NextTenantExp": O(k + "ExpNext"),
            "_rectCashTxt": O(k + "CashTxt"), "_TenantExpTxt": O(k + "ExpTxt")}
    children = [
        d.obj("ImgSelectedTargetIcon", at(-380, 200, 160, 160), [dict(img([1, 1, 1, 1], False), key=k + "Icon")]),
        d.obj("TextSelectedTargetName", at(0, 260, 500, 50), [text("", 34, key=k + "Name", color=(0, 0, 0, 1))]),
        d.obj("ImgMaxLevelMark", at(300, -260, 200, 60), [img([1, 0.6, 0.1, 1], False)], key=k + "Max", active=False),
        d.obj("BtnUpgrade", at(300, -260, 300, 110), [img(GREEN), {"type": "Button", "key": k + "Btn"}], [
            d.obj("ImgSelectedTargetCostIcon", at(-60, 0, 40, 40), [dict(img([1, 0.85, 0.2, 1], False),
                                                                        key=k + "CostIcon")]),
            d.obj("TextSelectedTargetCostValue", at(30, 0, 140, 40), [text("0", 28, key=k + "Cost")])]),
        d.obj("CurrentBuff", at(-200, 0, 300, 80), [], [
            d.obj("CurrentCashIcon", at(-110, 0, 50, 50), [img([1, 0.85, 0.2, 1], False)], key=k + "CashNow"),
            d.obj("CurrentTenantExp", at(-110, 0, 50, 50), [img([0.4, 0.6, 1, 1], False)], key=k + "ExpNow",
                  active=False),
            d.obj("CurrentBuffValue", at(40, 0, 180, 50), [text("x100%", 30, key=k + "Now", color=(0, 0, 0, 1))])]),
        d.obj("NextLevelRoot", at(200, 0, 300, 80), [], [
            d.obj("NextCashIcon", at(-110, 0, 50, 50), [img([1, 0.85, 0.2, 1], False)], key=k + "CashNext"),
            d.obj("NextTenantExp", at(-110, 0, 50, 50), [img([0.4, 0.6, 1, 1], False)], key=k + "ExpNext",
                  active=False),
            d.obj("NextLevelBuffValue", at(40, 0, 180, 50), [text("x100%", 30, key=k + "Next", color=(0, 0, 0, 1))])],
              key=k + "NextRoot"),
        d.obj("_rectCashTxt", at(0, -80, 600, 40), loc_text("SpecialShop_CashBuff"),
              key=k + "CashTxt"),
        d.obj("_TenantExpTxt", at(0, -80, 600, 40), loc_text("SpecialShop_TenantExpBuff"),
              key=k + "ExpTxt", active=False),
    ]
    return [comp], children


def star_cell(d, i):
    """Fame star i (0-based in the row, index i + 1): its background, its filled star and the percentage."""
    k = "star%d" % i
    return d.obj("PlayerLevelStarCell%d" % i, at(-120 + i * 60, 0, 50, 50), [
        {"type": "PlayerLevelStarCell", "key": k, "index": i + 1, "process": C(k + "Fill"), "Bg": C(k + "Bg"),
         "TextPropertyValue": C(k + "Text"), "FX_glint": O(k + "Glint"), "FXUI_RingExplo": O(k + "Ring"),
         # Each star group's pictures: the cell sets them as its group changes.
         **{"Bg%d" % g: pic("star_off")["sprite"] for g in (1, 2, 3)},
         **{"star%d" % g: pic("star")["sprite"] for g in (1, 2, 3)}}], [
        d.obj("Bg", stretch(), [dict(pic("star_off"), key=k + "Bg")]),
        d.obj("Fill", stretch(), [dict(pic("star"), key=k + "Fill", fillMethod="Horizontal")]),
        d.obj("TextPropertyValue", at(0, -40, 80, 24), [text("", 18, key=k + "Text", color=(0, 0, 0, 1))],
              active=False),
        d.obj("FX_glint", stretch(), [], key=k + "Glint", active=False),
        d.obj("FXUI_RingExplo", stretch(), [], key=k + "Ring", active=False)])
