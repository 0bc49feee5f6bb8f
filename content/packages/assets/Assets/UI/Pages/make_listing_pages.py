#!/usr/bin/env python3
"""Writes the rental listing page with its cards, the special-tenant notice and the contract page. Edit the
layout here and rerun."""
from palette import BLUE, GOLD, GREEN, GREY
from make_hud_pages import Doc, O, C, img, text, at, stretch, write, ad_icon
from make_message_pages import ENTER_CLIP, EXIT_CLIP, page_root

PANEL = [0.97, 0.94, 0.88, 1]
CARD = [1, 1, 1, 1]
BTN = GREEN
DARK = (0, 0, 0, 1)
REQ_CELLS = 4


def label(d, name, rect, t="", size=26, color=DARK, align="Center"):
    return d.obj(name, rect, [text(t, size, align, color=color)])


def button(d, name, rect, caption=None, color=BTN, children=(), active=True, key=None):
    kids = [d.obj("Label", stretch(), [text(caption, 26)])] if caption else []
    return d.obj(name, rect, [img(color), {"type": "Button", "key": (key or name) + ".btn"}], kids + list(children),
                 key=key, active=active)


def clips(*names):
    return [{"PlayName": n, "Clip": ENTER_CLIP if i % 2 == 0 else EXIT_CLIP} for i, n in enumerate(names)]


def stars(d, k):
    items = [d.obj("Star%d" % i, at(-80 + i * 40, 0, 36, 36), [{"type": "TenantStarItem", "key": k + "star%d" % i,
                                                                 "MaxLevelStar": O(k + "max%d" % i),
                                                                 "CurrentLevelStar": O(k + "cur%d" % i)}], [
        d.obj("Max", stretch(), [img([0.8, 0.8, 0.8, 1], False)], key=k + "max%d" % i),
        d.obj("Current", stretch(), [img([1, 0.85, 0.2, 1], False)], key=k + "cur%d" % i)]) for i in range(5)]
    return d.obj("TenantStarUnit", at(0, 0, 220, 40), [{"type": "TenantStarUnit", "key": k + "stars",
                                                        "talentStarUnitList": [C(k + "star%d" % i) for i in range(5)]}],
                 items, key=k + "starsObj")


def name_item(d, k):
    return d.obj("TenantNameQualityItem", at(0, 0, 320, 44), [{"type": "TenantNameQualityItem", "key": k + "name",
                                                                "TalentName": C(k + "nameText"),
                                                                "Quality": C(k + "quality"), "NameRoot": O(k + "nameRoot")}], [
        d.obj("NameRoot", stretch(), [], [
            d.obj("TalentName", at(-30, 0, 240, 40), [text("", 28, key=k + "nameText", color=DARK)]),
            d.obj("Quality", at(130, 0, 36, 36), [dict(img([1, 1, 1, 1], False), key=k + "quality")])],
              key=k + "nameRoot")], key=k + "nameObj")


def req_cell(d, k, i, x, y):
    c = k + "req%d_" % i
    comp = {"type": "TenantPostRoomReqCell", "key": c + "cell", "BgNotEnough": O(c + "bad"), "BgNotEnough2": O(c + "bad2"),
            "BgEnough": O(c + "good"), "reqLevl": C(c + "level"), "ImgIcon": C(c + "icon"), "buttonJump": C(c + "btn")}
    return d.obj("TenantPostRoomReqCell%d" % i, at(x, y, 90, 90), [img([1, 1, 1, 1]), {"type": "Button", "key": c + "btn"}, comp], [
        d.obj("BgNotEnough", stretch(), [img([0.95, 0.6, 0.6, 1], False)], key=c + "bad"),
        d.obj("BgNotEnough2", stretch(), [img([0.9, 0.3, 0.3, 0.5], False)], key=c + "bad2"),
        d.obj("BgEnough", stretch(), [img([0.6, 0.9, 0.6, 1], False)], key=c + "good", active=False),
        d.obj("ImgIcon", at(0, 8, 60, 60), [dict(img([1, 1, 1, 1], False), key=c + "icon")]),
        d.obj("reqLevl", at(0, -32, 86, 26), [text("0", 20, key=c + "level", color=DARK)])], key=c + "obj", active=False)


def buff_icons(d, prefix_bg, prefix_q=None, x=-110):
    kids = []
    for q in (1, 2, 3):
        if prefix_q:
            kids.append(d.obj(prefix_q + str(q), stretch(), [img([0.3 + 0.2 * q, 0.4, 0.9 - 0.2 * q, 0.3], False)], active=False))
        kids.append(d.obj(prefix_bg + str(q), at(x, 0, 70, 70), [img([0.3 + 0.2 * q, 0.4, 0.9 - 0.2 * q, 1], False)],
                          active=False))
    kids.append(d.obj("@_imgBuffIcon", at(x, 0, 56, 56), [img([1, 1, 1, 1], False)]))
    return kids


def card(d):
    """One listed tenant: who it is, its state towards the room, what is missing and its buff."""
    k = "card_"
    tenant = d.obj("Tenant", at(0, 330, 760, 300), [], [
        d.obj("@_rectVipTenantBg", stretch(), [img([1, 0.9, 0.6, 1], False)], active=False),
        d.obj("@_imgTenantIcon", at(-250, 40, 180, 180), [img([1, 1, 1, 1], False)]),
        d.obj("Name", at(120, 100, 340, 50), [], [name_item(d, k)]),
        d.obj("Stars", at(120, 50, 240, 40), [], [stars(d, k)]),
        label(d, "@_txtTenantDesc", at(120, -10, 400, 60), size=22),
        label(d, "@_txtRentDesc", at(-60, -110, 300, 44)),
        label(d, "@_txtTimeDesc", at(220, -110, 300, 44))])
    state = d.obj("State", at(0, -330, 760, 160), [], [
        d.obj("@_rectSignedTenant", stretch(), [], [label(d, "Label", stretch(), "Signed here")], active=False),
        d.obj("@_rectAlreadySignedTenant", stretch(), [], [label(d, "Label", stretch(), "Living elsewhere")], active=False),
        d.obj("@_rectRoomTypeNotMatch", stretch(), [], [label(d, "@_txtRoomTypeNotMatch", stretch(), size=24)], active=False),
        d.obj("@_rectUnSignRoot", stretch(), [], [
            d.obj("@_btnSignBtn", at(-150, 0, 300, 100), [img(BTN), {"type": "Button", "key": k + "sign.btn"},
                                                          {"type": "WeakGuideUiRef", "Id": "SignPageSignBtn"}],
                  [d.obj("Label", stretch(), [text("Sign", 26)])], key=k + "sign"),
            d.obj("@_rectCondionNotReachTips", at(-150, 70, 300, 36), [img([0.9, 0.3, 0.3, 1], False)], [
                label(d, "Label", stretch(), "Requirements not met", 20, (1, 1, 1, 1))], active=False)], active=False),
        button(d, "@_btnReTenantPost", at(220, 0, 260, 100), "Post again", BLUE, key=k + "repost")])
    cells = [req_cell(d, k, i, -135 + i * 95, 0) for i in range(REQ_CELLS)]
    condition = d.obj("@_rectConditionRoot", at(0, -120, 760, 200), [], [
        d.obj("@_rectFacilityRequireRoot", at(-150, 0, 400, 100), [], cells),
        d.obj("@_rectStarRequireRoot", at(240, 0, 220, 100), [], [
            button(d, "@_tbnStarReqireBtn", stretch(), color=[1, 0.95, 0.7, 1], key=k + "star", children=[
                label(d, "@_txtConditionUnreachText", stretch(), "0/0", 28),
                d.obj("@_rectArrowRoot", at(90, 30, 30, 30), [img([0.2, 0.8, 0.2, 1], False)], active=False)])])],
        active=False)
    buff = d.obj("@_rectBuffRoot", at(0, 80, 760, 120), [img([0.95, 0.92, 1, 1], False)], buff_icons(d, "@_imgBuffIconBg", "@_rectBuffQuality") + [
        label(d, "@_txtBuffDesc", at(60, 0, 420, 80), size=22),
        button(d, "@_btnBuffDetail", at(320, 0, 80, 80), "?", [0.6, 0.4, 0.9, 1], key=k + "buffDetail")], active=False)
    comp = {"type": "TenantPostItem", "key": "cardItem", "TenantStarUnit": C(k + "stars"),
            "TenantNameQualityItem": C(k + "name"), "DevZoneOperateRoomReqCellList": [C(k + "req%d_cell" % i) for i in range(REQ_CELLS)],
            "BG_A": O(k + "bgA"), "FX_BG_Dissolve": O(k + "fx")}
    return d.obj("TenantPostItem", at(0, 0, 800, 1000), [comp], [
        d.obj("BG_A", stretch(), [img(CARD, False)], key=k + "bgA"),
        d.obj("FX_BG_Dissolve", stretch(), [img([1, 0.85, 0.5, 1], False)], key=k + "fx", active=False),
        tenant, buff, condition, state,
        d.obj("@_rectSignIcon", at(330, 450, 80, 80), [img([0.2, 0.7, 0.3, 1], False)], active=False)], key="cardObj")


def cards(d):
    content = d.obj("Content", {"anchorMin": [0, 0], "anchorMax": [0, 1], "sizeDelta": [0, 0], "pivot": [0, 1]}, [],
                    key="cardsContent")
    scroller = d.obj("@_scroller", at(0, 0, 900, 1000), [
        img([0, 0, 0, 0.01]),
        {"type": "ScrollRect", "content": {"@rect": "cardsContent"}, "horizontal": True, "vertical": False},
        {"type": "RecyclingScroller", "vertical": False, "spacing": 40},
        {"type": "TenantPostScroller", "key": "cardsScroller", "CardTemplate": C("cardItem")},
    ], [content, card(d)], key="cardsScrollerObj")
    point = d.obj("@_indexPoint", at(0, 0, 26, 26), [dict(img([0.6, 0.6, 0.6, 1], False), key="dot")], key="dotObj")
    points = d.obj("@_indexPointLayer", at(0, -540, 600, 40), [
        {"type": "HorizontalLayoutGroup", "spacing": 16, "childAlignment": "MiddleCenter", "childControlWidth": False,
         "childControlHeight": False, "childForceExpandWidth": False, "childForceExpandHeight": False}], [point],
                   key="dotLayer")
    return d.obj("TenantApplicationScrollItem", at(0, 40, 900, 1100), [
        {"type": "TenantApplicationScrollItem", "key": "cards", "_indexPointLayer": O("dotLayer"),
         "_indexPoint": C("dot"), "_scroller": C("cardsScroller")}], [scroller, points], key="cardsObj")


def post_panel(d):
    """The three kinds of listing, one tab each."""
    def tab(name, tip, caption, content, x):
        return d.obj(name, at(x, 0, 300, 100), [img([1, 1, 1, 1]), {"type": "UITab", "key": name, "group": C("rentTabs"),
                                                                     "content": [O(content)]}], [
            label(d, "Label", at(0, 18, 280, 40), caption, 26),
            label(d, tip, at(0, -24, 280, 36), "", 20)], key=name + "Obj")

    ad_btn = d.obj("AdEventBtn", at(0, -100, 360, 110), [
        img([0.95, 0.78, 0.35, 1]), {"type": "Button", "key": "adBtn"},
        {"type": "WeakGuideUiRef", "Id": "SignPagePostAdBtn"}, {"type": "AdEventBtnCtrlBasic", "key": "adCtrl", "ID": 21, "btn": C("adBtn"), "goAd": O("adReady"),
         "goLoadingAd": O("adLoading"), "adIcon": O("adIcon")}], [
        d.obj("GoAd", stretch(), [], [label(d, "Label", stretch(), "Watch an ad", 26)], key="adReady"),
        d.obj("GoLoadingAd", stretch(), [], [label(d, "Label", stretch(), "Loading...", 26)], key="adLoading", active=False),
        d.obj("AdIcon", at(-140, 0, 50, 50), [ad_icon()], key="adIcon"),
        label(d, "@_txtAdFreshCdText", at(0, -75, 300, 36), "", 22)], key="adObj")
    basic = d.obj("BasicContent", at(0, -140, 900, 300), [], [
        button(d, "@_btnFreePost", at(0, -100, 360, 110), "Post for free"),
        button(d, "@_btnFreeCurrencyPurchase", at(0, -100, 360, 110), color=BLUE, children=[
            label(d, "@_txtFreeTextPrice", at(0, 10, 300, 50), "", 30, (1, 1, 1, 1)),
            label(d, "@_txtFreeFreshCdText", at(0, -75, 300, 36), "", 22)], active=False)], key="basicContent")
    intermediate = d.obj("IntermediateContent", at(0, -140, 900, 300), [], [
        ad_btn, button(d, "@_btnFree", at(0, -100, 360, 110), "Post", active=False)], key="intermediateContent",
        active=False)
    advanced = d.obj("AdvancedContent", at(0, -140, 900, 300), [], [
        button(d, "@_btnCostCurrencyPurchase", at(0, -100, 360, 110), color=[0.6, 0.4, 0.9, 1], children=[
            label(d, "@_txtCostTextPrice", stretch(), "", 30, (1, 1, 1, 1))]),
        label(d, "@_txtHaveNotMaxTenant", at(0, 40, 700, 40), "", 22)], key="advancedContent", active=False)
    tabs = d.obj("Tabs", at(0, 200, 960, 100), [{"type": "UITabGroup", "key": "rentTabs"}], [
        tab("@_tabBasicRentTab", "@_txtPostTips1", "Basic", "basicContent", -320),
        tab("@_tabIntermediateRentTab", "@_txtPostTips2", "Better", "intermediateContent", 0),
        tab("@_tabAdvancedRentTab", "@_txtPostTips3", "Best", "advancedContent", 320)])
    return d.obj("@_rectPostRentalRoot", at(0, -300, 1000, 700), [img(PANEL)], [
        button(d, "@_btnHidePostRental", at(440, 310, 80, 80), "X", GREY),
        tabs, label(d, "@_txtCanFindTenantNumText", at(0, 90, 800, 50), "", 28), basic, intermediate, advanced],
        active=False)


def listing_page():
    d = Doc()
    none = d.obj("@_rectNotHaveTenantRoot", stretch(), [], [
        button(d, "@_btnCloseButton2", at(460, 750, 100, 100), "X", GREY),
        label(d, "Title", at(0, 750, 700, 80), "Rental listing", 40),
        d.obj("@_rectPostBtnState", at(0, 200, 800, 300), [], [
            label(d, "Label", at(0, 80, 760, 60), "No tenants are looking yet", 30),
            button(d, "@_btnPostRentalListing", at(0, -60, 400, 120), "Post a listing")]),
        d.obj("@_rectPostingState", at(0, 200, 800, 300), [], [
            label(d, "Label", at(0, 80, 760, 60), "Looking for tenants...", 30),
            d.obj("BarBg", at(0, -40, 700, 50), [img([0.85, 0.85, 0.85, 1], False)]),
            d.obj("@_slicedPoingProcessBar", at(0, -40, 700, 50), [dict(img([0.3, 0.75, 0.4, 1], False),
                                                                         fillMethod="Horizontal")])],
              active=False),
        post_panel(d)])
    states = d.obj("States", at(0, -640, 1000, 160), [], [
        d.obj("@_rectSignedTenant", stretch(), [], [button(d, "@_btnPostRentalListing3", at(0, 0, 360, 100), "Post again")],
              active=False),
        d.obj("@_rectAlreadySignedTenant", stretch(), [], [
            button(d, "@_btnPostRentalListing4", at(0, 0, 360, 100), "Post again")], active=False),
        d.obj("@_rectRoomTypeNotMatch", stretch(), [], [
            label(d, "@_txtRoomTypeNotMatch", at(0, 50, 900, 50), "", 24),
            button(d, "@_btnPostRentalListing5", at(0, -30, 360, 90), "Post again")], active=False),
        d.obj("@_rectUnSignRoot", stretch(), [], [
            button(d, "@_btnSignBtn", at(-200, 0, 340, 110), "Sign", children=[
                d.obj("@_rectBtnSignBtnGrey", stretch(), [img([0.5, 0.5, 0.5, 0.7], False)], active=False)]),
            button(d, "@_btnReTenantPost", at(200, 0, 340, 110), "Post again", BLUE)], active=False),
        button(d, "@_btnPostRentalListing2", at(420, 120, 140, 60), "New", BLUE)])
    cells = [req_cell(d, "page_", i, -300 + i * 95, 0) for i in range(REQ_CELLS)]
    condition = d.obj("@_rectConditionRoot", at(0, -500, 1000, 110), [], [
        d.obj("ReqCells", at(-100, 0, 500, 100), [], cells),
        label(d, "@_txtConditionUnreachText", at(250, 0, 180, 60), "0/0", 28),
        button(d, "@_tbnStarReqireBtn", at(400, 0, 100, 80), "Go", [1, 0.8, 0.3, 1])], active=False)
    single = d.obj("SingleView", at(0, 700, 1000, 200), [img(PANEL, False)], [
        d.obj("@_imgTenantIcon", at(-400, 0, 150, 150), [img([1, 1, 1, 1], False)]),
        d.obj("Name", at(-100, 60, 340, 50), [], [name_item(d, "page_")]),
        d.obj("Stars", at(-100, 15, 240, 40), [], [stars(d, "page_")]),
        label(d, "@_txtTenantDesc", at(-100, -40, 400, 50), size=22),
        label(d, "@_txtRentDesc", at(280, 40, 300, 44)),
        label(d, "@_txtTimeDesc", at(280, -20, 300, 44))])
    have = d.obj("@_rectHaveTenantRoot", stretch(), [], [
        button(d, "@_btnCloseButton", at(460, 860, 100, 100), "X", GREY),
        label(d, "@_txtCurrentTenantPostIndex", at(0, 860, 200, 60), "1/1", 34),
        single, cards(d),
        button(d, "@_btnLeftArrow", at(-480, 40, 80, 160), "<", GREY),
        button(d, "@_btnRightArow", at(480, 40, 80, 160), ">", GREY),
        condition, states], active=False)
    body = d.obj("MainLayer", at(0, 0, 1080, 1900), [img([0.9, 0.86, 0.78, 1]),
                                                      {"type": "SimpleAnimation", "key": "openAnim", "Clips": clips("OpenPage")}],
                 [none, have])
    page = {"type": "TenantApplicationListPage", "LayerName": "Normal", "TenantStarUnit": C("page_stars"),
            "TenantNameQualityItem": C("page_name"), "adEventBtn": C("adCtrl"),
            "DevZoneOperateRoomReqCellList": [C("page_req%d_cell" % i) for i in range(REQ_CELLS)],
            "TenantApplicationScrollItem": C("cards"), "simpleAnimation": C("openAnim")}
    root = page_root(d, "TenantApplicationListPage", page, [body])
    write("TenantApplicationListPage", "5c1e7a20-8d4b-4f6a-b1c3-2e9f0a7d4401", root)


def notice_page():
    d = Doc()
    box = d.obj("HintBox", at(0, 300, 700, 180), [img([0.2, 0.15, 0.3, 0.95], False)],
                buff_icons(d, "@_imgBuffIconBg", x=-290) + [
        label(d, "Label", at(40, 0, 560, 80), "A special tenant is looking!", 30, (1, 0.9, 0.5, 1))])
    body = d.obj("MainLayer", stretch(), [{"type": "SimpleAnimation", "key": "noticeAnim", "Clips": clips("进入", "退出")}],
                 [box])
    page = {"type": "TenantRefreshTipsVipPage", "LayerName": "Popup", "_animation": C("noticeAnim")}
    write("TenantRefreshTipsVipPage", "5c1e7a20-8d4b-4f6a-b1c3-2e9f0a7d4700",
          page_root(d, "TenantRefreshTipsVipPage", page, [body], raycast=False))


def contract_page():
    d = Doc()

    def party(name, icon, nm, x, caption):
        return d.obj(name, at(x, 420, 420, 260), [], [
            label(d, "Caption", at(0, 100, 400, 40), caption, 24),
            d.obj(icon, at(0, 10, 130, 130), [img([1, 1, 1, 1], False)]),
            label(d, nm, at(0, -90, 400, 44), "", 26)])

    fee = d.obj("BtnCurrencyPurchase", at(-230, 0, 400, 130), [img([1, 1, 1, 0.01]), {"type": "Button", "key": "payBtn"}], [
        d.obj("NormalBg", stretch(), [img(BTN, False)], key="normalBg"),
        d.obj("GreyBg", stretch(), [img(GREY, False)], key="greyBg", active=False),
        d.obj("@_rectNoBuffCostLayer", stretch(), [], [
            d.obj("Icon", at(-90, 0, 56, 56), [dict(img([1, 1, 1, 1], False), key="feeIcon")]),
            d.obj("Value", at(40, 0, 220, 60), [text("", 32, key="feeValue")])]),
        d.obj("@_rectBuffCostLayer", stretch(), [], [
            d.obj("@_imgNormalPropertyIcon", at(-140, 20, 40, 40), [img([1, 1, 1, 1], False)]),
            label(d, "@_txtNormalPropertyValue", at(-40, 20, 150, 40), "", 24, (0.8, 0.8, 0.8, 1)),
            d.obj("@_imgBuffPropertyIcon", at(40, -25, 48, 48), [img([1, 1, 1, 1], False)]),
            label(d, "@_txtBuffPropertyValue", at(140, -25, 160, 50), "", 30, (1, 1, 1, 1))], active=False)], key="payObj")
    ad = d.obj("AdEventBtn", at(230, 0, 400, 130), [
        img([0.95, 0.78, 0.35, 1]), {"type": "Button", "key": "cAdBtn"},
        {"type": "AdEventBtnCtrlBasic", "key": "cAdCtrl", "ID": 4, "btn": C("cAdBtn"), "goAd": O("cAdReady"),
         "goLoadingAd": O("cAdLoading"), "adIcon": O("cAdIcon")}], [
        d.obj("GoAd", stretch(), [], [label(d, "Label", at(0, 15, 380, 50), "Sign with an ad", 28)], key="cAdReady"),
        d.obj("GoLoadingAd", stretch(), [], [label(d, "Label", stretch(), "Loading...", 26)], key="cAdLoading", active=False),
        d.obj("AdIcon", at(-160, 0, 50, 50), [ad_icon()], key="cAdIcon"),
        d.obj("UseTimes", at(0, -35, 300, 36), [text("", 22, key="useTimes", color=DARK)])], key="cAdObj")
    no_ads = d.obj("NoAdsBtn", at(230, 0, 400, 130), [img(GREY), {"type": "Button", "key": "noAdsBtn"}], [
        d.obj("NoAdsText", at(0, 0, 380, 60), [text("", 28, key="noAdsText")])], key="noAdsObj", active=False)
    free = d.obj("BtnTutorialFree", at(0, 0, 400, 130), [img(BTN), {"type": "Button", "key": "freeBtn"}], [
        label(d, "Label", stretch(), "Sign", 32, (1, 1, 1, 1))], key="freeObj", active=False)
    seal = d.obj("SignContractAnim", at(0, 0, 1000, 1400), [{"type": "SimpleAnimation", "key": "sealAnim",
                                                              "Clips": clips("SignContract")}], [
        d.obj("MaskBlock", stretch(), [img([0, 0, 0, 0.01])], key="maskBlock"),
        d.obj("TargetImage", at(250, 150, 220, 220), [dict(img([0.85, 0.15, 0.15, 1], False), key="stamp"),
                                                             {"type": "Shine", "key": "shine"}])],
        key="sealObj", active=False)
    body = d.obj("MainLayer", at(0, 0, 1000, 1400), [img(PANEL)], [
        label(d, "Title", at(0, 640, 700, 70), "Lease contract", 40),
        d.obj("Quality", at(-380, 640, 70, 70), [dict(img([1, 1, 1, 1], False), key="quality")]),
        d.obj("PhotoBg", at(-300, 250, 240, 240), [dict(img([0.9, 0.85, 0.8, 1], False), key="photoBg")], [
            d.obj("Icon", stretch(), [dict(img([1, 1, 1, 1], False), key="icon")])]),
        party("PartyA", "@_imgPartyAIcon", "@_txtPartyAName", -250, "Landlord"),
        party("PartyB", "@_imgPartyBIcon", "@_txtPartyBName", 250, "Tenant"),
        d.obj("TalentName", at(100, 300, 400, 50), [text("", 32, key="talentName", color=DARK)]),
        d.obj("TalentJob", at(100, 250, 400, 40), [text("", 24, key="talentJob", color=DARK)]),
        d.obj("Stars", at(100, 200, 240, 40), [], [stars(d, "c_")]),
        d.obj("TalentDesc", at(100, 140, 500, 60), [text("", 22, key="talentDesc", color=DARK)]),
        d.obj("RentDesc", at(0, 40, 700, 44), [text("", 28, key="rentDesc", color=DARK)]),
        d.obj("InComeDesc", at(0, -10, 700, 44), [text("", 28, key="incomeDesc", color=DARK)]),
        d.obj("TimeDesc", at(0, -60, 700, 44), [text("", 28, key="timeDesc", color=DARK)]),
        d.obj("BtnRoot", at(0, -400, 900, 160), [], [fee, ad, no_ads, free]),
        d.obj("NextDayCd", at(0, -520, 700, 40), [text("", 22, key="nextDay", color=DARK)]),
        button(d, "BtnClose", at(450, 640, 90, 90), "X", GREY, key="close"), seal])
    shade = d.obj("BtnCloseBg", stretch(), [img([0, 0, 0, 0.5]), {"type": "Button", "key": "closeBg"}])
    page = {"type": "TenantContractPage", "LayerName": "Popup", "Quality": C("quality"), "PhotoBg": C("photoBg"),
            "Icon": C("icon"), "TalentName": C("talentName"), "TalentDesc": C("talentDesc"), "TalentJob": C("talentJob"),
            "TenantStarUnit": C("c_stars"), "RentDesc": C("rentDesc"), "InComeDesc": C("incomeDesc"),
            "TimeDesc": C("timeDesc"), "btnCurrencyPurchase": C("payBtn"), "imgSingleCurrencyIcon": C("feeIcon"),
            "textSingleCurrencyValue": C("feeValue"), "normalBg": O("normalBg"), "greyBg": O("greyBg"),
            "adEventBtn": C("cAdCtrl"), "noAdsBtn": C("noAdsBtn"), "noAdsText": C("noAdsText"), "use_times": C("useTimes"),
            "nextday_cd": C("nextDay"), "btnTutorialFree": C("freeBtn"), "btnClose": C("close.btn"),
            "btnCloseBg": C("closeBg"), "SignContractAnim": C("sealAnim"), "targetImage": C("stamp"), "shineEffect": C("shine"),
            "MaskBlock": O("maskBlock")}
    write("TenantContractPage", "5c1e7a20-8d4b-4f6a-b1c3-2e9f0a7d4019", page_root(d, "TenantContractPage", page, [shade, body]))


if __name__ == "__main__":
    listing_page()
    notice_page()
    contract_page()
