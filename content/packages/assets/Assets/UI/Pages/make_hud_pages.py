#!/usr/bin/env python3
"""Writes MainPage.json and TopInfoPage.json: the HUD's page templates. Edit the layout here and rerun."""
import json
import os
import re

from palette import BLUE, GREEN, INK, declare_shapes, disabled_states, fix_contrast, hit_areas, place_page, shape_components

# A currency counter's width on the top bar.
BAR_W = 220
# The currency icons' sheet: one sprite per currency, in currency order.
CURRENCY_ICONS = "7d3a5c91-2e84-4b6f-a0d1-9c8e7f6b5a43"

HERE = os.path.dirname(os.path.abspath(__file__))


class Doc:
    def __init__(self):
        self.next_id = 1
        self.names = {}      # key -> object id
        self.rects = {}      # key -> transform id
        self.comps = {}      # key -> component id
        self.pending = []    # (dict, field, key, kind)

    def nid(self):
        i = self.next_id
        self.next_id += 1
        return i

    def obj(self, name, rect=None, comps=(), children=(), key=None, active=True):
        o = {"id": self.nid(), "name": name}
        if not active:
            o["active"] = False
        r = {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "anchoredPosition": [0, 0], "sizeDelta": [100, 100]}
        r.update(rect or {})
        r["id"] = self.nid()
        o["rect"] = r
        cs = []
        for c in comps:
            c = dict(c)
            ckey = c.pop("key", None)
            cc = {"id": self.nid(), "type": c.pop("type")}
            if c:
                cc["fields"] = c
            if ckey:
                self.comps[ckey] = cc["id"]
            cs.append(cc)
        if cs:
            o["components"] = cs
        if children:
            o["children"] = list(children)
        self.names[key or name] = o["id"]
        self.rects[key or name] = r["id"]
        return o

    def ref(self, v):
        if isinstance(v, dict) and "@obj" in v:
            return {"$ref": self.names[v["@obj"]]}
        if isinstance(v, dict) and "@rect" in v:
            return {"$ref": self.rects[v["@rect"]]}
        if isinstance(v, dict) and "@comp" in v:
            return {"$ref": self.comps[v["@comp"]]}
        return None

    def resolve(self, node):
        # Placeholders stand as field values or as list items (lists of references).
        items = list(node.items()) if isinstance(node, dict) else enumerate(node) if isinstance(node, list) else []
        for k, v in items:
            r = self.ref(v)
            if r is not None:
                node[k] = r
            else:
                self.resolve(v)


def O(key):
    return {"@obj": key}


def T(key):
    return {"@rect": key}


def C(key):
    return {"@comp": key}


def img(color, raycast=True, shape=None):
    """A plain image; `shape` declares what plain shape it is (palette.SHAPES) where the name does not say."""
    c = {"type": "Image", "color": color, "raycastTarget": raycast}
    if shape:
        c["shape"] = shape
    return c


# The rewarded-ad buttons' video icon (CommonIcons "icon_video").
AD_ICON_SPRITE = {"$asset": {"guid": "d471f973-0d29-e8a8-d735-ac73448d1010", "local": 21300004}}


# The pages' own pictures (make_icons.py's PictureIcons sheet), by name.
PICTURES_GUID = "4f8d2a61-7c3e-4b95-a1d0-6e2f9b8c7a54"
with open(os.path.join(HERE, "..", "..", "GameCore", "UI", "PictureIcons.json"), encoding="utf-8") as _f:
    _PICTURES = {s["name"][len("pic_"):]: s["local"] for s in json.load(_f)["sprites"]}


def pic(name, color=(1, 1, 1, 1), raycast=False):
    """An image drawing one of the pages' own pictures: "video", "diamond", "star", "lock", "finger", ..."""
    return {"type": "Image", "sprite": {"$asset": {"guid": PICTURES_GUID, "local": _PICTURES[name]}},
            "color": list(color), "raycastTarget": raycast, "preserveAspect": True}


# The pictures a plain image stands for, by the end of its path in its template (first match): it draws its picture
# until the page sets its own. What matches none and is no declared plain shape fails the page check.
PICTURE_RULES = [(re.compile(p), name) for p, name in [
    (r"(^|/)(Ad|ad|_btnAd[^/]*|@_rect_video_ads[^/]*)/[Ii]con$", "video"),
    (r"MedicalKit[^/]*/Icon$", "medkit"),
    (r"([Dd]iamond|ChangeName)[^/]*/(Diamond)?Icon$|DiamondIcon$", "diamond"),
    (r"(^|/)Star\d+$|Star\d+/Current$", "star"), (r"Star\d+/Max$", "star_off"),
    (r"[Rr]ed_?[Pp]oint[^/]*$|[Rr]ed_?[Dd]ot[^/]*$|_Redpoint$", "dot"),
    (r"(^|/)(Lock|LockIcon|lockerIcon)$", "lock"),
    (r"/Tin$", "tin"), (r"/Pod$", "pod"),
    (r"[Ll]ikabilityBuffIcon$", "buff_liking"), (r"BuffIconBg\d*$", "buff_frame"), (r"BuffIcon$", "buff_income"),
    (r"Party[AB]Icon$", "signature"),
    (r"(Portrait|TenantLevelUpPage/Main|Photo[Bb]g)/Icon$|TenantPhoto$", "portrait"),
    (r"Quality(Icon)?$", "star"),
    (r"imgDevZone(Title)?Icon$|BuildQueueItem/Icon$|_imgUnBuildIconBG$", "building"),
    (r"_objCanBuild$|upgradeMarkImage$|InstantCompleteMark$|/CanLevelup$", "arrow_up"),
    (r"Arrow$", "arrow_right"),
    (r"(^|/)Light\d+$", "light"),
    (r"@tranSpin$", "spinner"), (r"Dirt$", "dirt"), (r"ImgMuteIcon$", "speaker"),
    (r"_imgBtnIcom_\d+$|[Aa]ir[ck]?[ar]+ftType$", "bolt"),
    (r"TitleIconCheckMark$", "check"), (r"TitleTextExclamationMark$", "exclaim"),
    (r"NormalShiny$", "shine"), (r"@_transPointer$|RollRoot\d+/Click$", "pointer"), (r"RollRoot\d+/Point$", "dot"),
    (r"CardIcon$", "expcard"), (r"Card/Image$", "pieces"),
    (r"_imgCurrency$|CashIcon$|_imgCash$|PriceIcon$|SingleCurrencyIcon$|_cashPropertyImage$|CostLayer/Icon$|"
     r"ImgPropertyIcon$|_imgRewardIcon$", "coin"),
]]
# Plain shapes the names do not tell, by the end of their path.
SHAPE_RULES = [(re.compile(p), shape) for p, shape in [
    (r"/Edge$|/Progress$", "bar"),
    (r"_imgUnBuildBG$|/Sheet$|ClickHint$|MockCell/UpgradeBtn$|Buff/Face$|FXUIFoamBubble$|@_rectWheel$", "panel"),
    (r"(^|/)(MaskUi|Clouds)$", "backdrop"),
]]


def give_pictures(obj, path=""):
    """Gives every plain image its picture or its plain shape by PICTURE_RULES and SHAPE_RULES."""
    path = path + "/" + obj["name"] if path else obj["name"]
    declared = any(c["type"] == "PlainShape" for c in obj.get("components", []))
    for c in [] if declared else obj.get("components", []):
        f = c.get("fields", {})
        if c["type"] not in ("Image", "CutoutMask") or "sprite" in f or "shape" in f:
            continue
        shape = next((s for r, s in SHAPE_RULES if r.search(path)), None)
        if shape:
            c.setdefault("fields", {})["shape"] = shape
            continue
        name = next((n for r, n in PICTURE_RULES if r.search(path)), None)
        if name and c["type"] == "Image":
            alpha = f.get("color", [1, 1, 1, 1])[3]
            f.update({k: v for k, v in pic(name).items() if k in ("sprite", "preserveAspect")})
            f["color"] = [1, 1, 1, alpha]
            c["fields"] = f
    for child in obj.get("children", []):
        give_pictures(child, path)


def ad_icon():
    return {"type": "Image", "sprite": AD_ICON_SPRITE, "color": [1, 1, 1, 1], "raycastTarget": False}


def text(t, size=30, align="Center", key=None, color=(1, 1, 1, 1)):
    c = {"type": "Text", "text": t, "fontSize": size, "alignment": align, "raycastTarget": False, "color": list(color)}
    if key:
        c["key"] = key
    return c


def mark(d, glyph, color=(1, 1, 1, 1)):
    """A glyph over a small button or icon face (+, i, sun, moon) so it does not read as a bare square."""
    return d.obj("Mark", stretch(), [text(glyph, 30, color=color)])


def at(x, y, w, h, ax=0.5, ay=0.5):
    return {"anchorMin": [ax, ay], "anchorMax": [ax, ay], "anchoredPosition": [x, y], "sizeDelta": [w, h]}


def stretch():
    return {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}


def write(name, guid, root):
    disabled_states(root)
    hit_areas(root)
    give_pictures(root)
    fix_contrast(root)
    declare_shapes(root)
    shape_components(root)
    place_page(name, root)
    with open(os.path.join(HERE, name + ".json"), "w", encoding="utf-8") as f:
        json.dump({"format": "engine.template/1", "guid": guid, "name": name, "objects": [root]}, f,
                  ensure_ascii=False, indent=2)
        f.write("\n")


# The pack column's slots: each holds the pack view the slot manager spawns into it, hidden while it has none.
PACK_SLOT_IDS = range(1, 7)


def pack_slot_entry(d, slot_id):
    comps = [{"type": "ExternalDisplayShopPackSlot", "key": "packSlot%d" % slot_id, "slotId": slot_id}]
    return d.obj("ShopPackSlot%d" % slot_id, at(0, 0, 120, 120), comps, [], active=False)


# The fund's entry: the grade's icon on the button and its panel behind the label; the main page opens the fund.
def fund_entry(d):
    return d.obj("GrowFundEntry", at(0, 0, 120, 120), [
        {"type": "CanvasGroup", "key": "gGrowFund"}, {"type": "Image", "color": [1, 1, 1, 1], "raycastTarget": True},
        {"type": "Button", "key": "GrowFundBtn"}, {"type": "OpenGrowFundPage", "enter_panel_Image": C("fundPanel")}], [
        d.obj("enter_panel", at(0, -50, 130, 30), [dict(img([0.3, 0.45, 0.4, 1], False), key="fundPanel")], [
            d.obj("Label", stretch(), [text("Fund", 22)])])])


# The pass's entry: season art and title, time left above, the progress bar or a state panel below, the claim
# alert, and the star boost's button beside it.
def battle_pass_entry(d):
    def panel(name, key, idt=None, t=""):
        kids = [d.obj("Label", stretch(), [text(t, 16)] + ([{"type": "LocalizationTMP", "IDT": idt, "FontTypeName": "Default",
                                                               "FontStyleName": "Normal"}] if idt else []))]
        return d.obj(name, stretch(), [img([0.1, 0.1, 0.14, 1], False)], kids, key=key, active=False)
    bottom = d.obj("BottomBar", at(0, -44, 116, 26), [img([0.1, 0.1, 0.14, 1], False)], [
        d.obj("BottomBar_ProgressSlider", stretch(), [{"type": "Slider", "key": "bp.slider", "fillRect": T("bp.fill"),
                                                       "interactable": False}], [
            d.obj("Fill", stretch(), [img([0.3, 0.75, 0.35, 1], False)], key="bp.fill")]),
        d.obj("BottomBar_UpgradeProgressPanel", stretch(), [], [
            d.obj("BottomBar_UpgradeProgressText", stretch(), [text("", 18, key="bp.progress")])], key="bp.progressPanel",
              active=False),
        panel("BottomBar_ClaimableRewardExistAlertPanel", "bp.claimPanel", "Season_Pass_Entry_Claim"),
        panel("BottomBar_MaxLevelPanel", "bp.maxPanel", "Season_Pass_Entry_Max"),
        panel("BottomBar_RewardCollectedPanel", "bp.collectedPanel", "Season_Pass_Entry_Settlement")], key="bp.bottom")
    upper = d.obj("UpperPanel", at(0, 44, 116, 26), [], [
        d.obj("UpperPanel_DefaultPanel", stretch(), [img([0.1, 0.1, 0.14, 1], False)], [
            d.obj("UpperPanel_ScoreRequired", stretch(), [], [
                d.obj("Text", stretch(), [text("", 15, key="bp.scoreText")])], key="bp.score", active=False),
            d.obj("UpperPanel_ActivationTimeLeft", stretch(), [], [
                d.obj("Text", stretch(), [text("", 18, key="bp.timeText")])], key="bp.time", active=False)],
              key="bp.default"),
        panel("UpperPanel_SettlementPanel", "bp.settlement", "Season_Pass_Entry_Settlement")])
    pickup = d.obj("pickup_root", at(90, 20, 64, 64), [], [
        d.obj("Btn", stretch(), [dict(img([1, 1, 1, 1]), key="bp.autoImg"), {"type": "Button", "key": "bp.pick"}], [
            d.obj("Plate", at(0, -26, 64, 20), [img([0.1, 0.1, 0.14, 1], False)], [
                d.obj("pick_txt", stretch(), [text("", 14, key="bp.pickText"),
                                              {"type": "LocalizationTMP", "IDT": "Season_Pass_Entry_Auto",
                                               "FontTypeName": "Default", "FontStyleName": "Normal"}]),
                d.obj("left_pickup_time", stretch(), [text("", 14, key="bp.pickTime")], active=False)])])],
        key="bp.pickup", active=False)
    comp = {"type": "BattlePassEntry", "button": C("bp.btn"), "_enterPickStarButton": C("bp.pick"),
            "entryImage": C("bp.entryImg"), "autoImage": C("bp.autoImg"), "titleName": C("bp.title"),
            "UpperPanel_ScoreRequiredText": C("bp.scoreText"), "UpperPanel_ActivationTimeLeftText": C("bp.timeText"),
            "BottomBar_UpgradeProgressText": C("bp.progress"), "pick_txt": C("bp.pickText"),
            "left_pickup_time": C("bp.pickTime"), "cooling_txt": C("bp.cooling"),
            "ClaimableRewardAlert": O("bp.alert"), "UpperPanel_DefaultPanel": O("bp.default"),
            "UpperPanel_SettlementPanel": O("bp.settlement"), "UpperPanel_ScoreRequired": O("bp.score"),
            "UpperPanel_ActivationTimeLeft": O("bp.time"), "BottomBar": O("bp.bottom"),
            "BottomBar_ClaimableRewardExistAlertPanel": O("bp.claimPanel"), "BottomBar_MaxLevelPanel": O("bp.maxPanel"),
            "BottomBar_UpgradeProgressPanel": O("bp.progressPanel"),
            "BottomBar_RewardCollectedPanel": O("bp.collectedPanel"), "pickup_root": O("bp.pickup"),
            "BottomBar_ProgressSlider": C("bp.slider")}
    return d.obj("BattlePassRoot", at(0, 0, 120, 120), [{"type": "CanvasGroup", "key": "gBattlePass"}, comp], [
        d.obj("BattlePassEntry", stretch(), [dict(img([1, 1, 1, 1]), key="bp.entryImg"), {"type": "Button", "key": "bp.btn"}], [
            d.obj("titleName", at(0, 0, 116, 30), [text("", 18, key="bp.title")]),
            d.obj("cooling_txt", at(0, -20, 116, 24), [text("", 16, key="bp.cooling"),
                                                       {"type": "LocalizationTMP", "IDT": "Season_Pass_Entry_Cooling",
                                                        "FontTypeName": "Default", "FontStyleName": "Normal"}],
                  active=False),
            d.obj("ClaimableRewardAlert", at(48, 48, 26, 26), [img([0.9, 0.15, 0.15, 1], False)], key="bp.alert",
                  active=False)]),
        upper, bottom, pickup], active=False)


# --- MainPage ------------------------------------------------------------------------------------------------

def luck_drop_entry(d, entry_color):
    """The luck-drop ad button of the side column: its inner button slides out past the screen's edge while the
    entry keeps its place, and shows the draws left against the maximum."""
    kids = [d.obj("Label", at(0, -50, 130, 30), [text("Luck", 22)]),
            d.obj("Count", at(0, 20, 110, 30), [text("0/0", 20, key="LuckDropEntry.count")])]
    return d.obj("LuckDropEntry", at(0, 0, 120, 120), [
        {"type": "CanvasGroup", "key": "gLuckDrop"},
        {"type": "AdditionalFeatureBtnLuckDrop", "key": "LuckDropEntry.offer", "_moveRoot": T("LuckDropEntry.move"),
         "_btn": C("LuckDropEntry.btn"), "_adGachaTimesText": C("LuckDropEntry.count")}], [
        d.obj("Btn", stretch(), [img(entry_color), {"type": "Button", "key": "LuckDropEntry.btn"}], kids,
              key="LuckDropEntry.move")])


# The right-hand side: the ad offers stand inside the activity column, so neither covers the other
# however far the activities expand; "More" rides on the activity frame's lower edge, under the last entry.
ACTIVITY_COLUMN_X = -90
EXPAND_ROOM = 50

def expand_button(d):
    return d.obj("ExpandBtn", at(0, EXPAND_ROOM / 2, 80, 40, 0.5, 0),
                 [img([0.35, 0.55, 0.9, 1]), {"type": "Button", "key": "activityExpand"}],
                 [d.obj("Label", stretch(), [text("More", 20)])], active=False)

def activity_clip(d, children):
    """The entries' window: the frame less the button's room, so entries left outside the layout after a
    collapse stay hidden under it."""
    return d.obj("Clip", {"anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, EXPAND_ROOM / 2],
                          "sizeDelta": [0, -EXPAND_ROOM]}, [{"type": "RectMask2D"}], children)

def side_column_rect(height):
    # Beside the activity column, its top below the star sign the building shows there.
    return {"anchorMin": [1, 0.5], "anchorMax": [1, 0.5], "pivot": [0.5, 1], "anchoredPosition": [-230, 200],
            "sizeDelta": [140, height]}


def main_page():
    d = Doc()
    entry_color = [0.95, 0.78, 0.35, 1]

    def entry(name, group, label, y, button_key=None, extra=(), comps=(), active=True):
        kids = [d.obj("Label", at(0, -50, 130, 30), [text(label, 22)])]
        kids += list(extra)
        bcomps = [img(entry_color), {"type": "Button", "key": button_key or name + ".btn"}]
        return d.obj(name, at(0, y, 120, 120), [{"type": "CanvasGroup", "key": group}] + bcomps + list(comps), kids,
                     active=active)

    # An ad offer: the entry keeps its place in the column while its button slides in and out.
    def ad_offer(name, group, label, comp, count=False, interval=False, layout=False):
        if interval:
            # The timed offers: their label is the offer's own fixed text, and they leave the column while out.
            comp = dict(comp, key=name + ".offer", AnimRoot=T(name + ".move"), btn=C(name + ".btn"),
                        tmpInfo=C(name + ".info"), _layoutElement=C(name + ".layout"))
        else:
            comp = dict(comp, key=name + ".offer", _moveRoot=T(name + ".move"), _btn=C(name + ".btn"))
        kids = [d.obj("Label", at(0, -50, 130, 30), [text(label, 22, key=name + ".info" if interval else None)])]
        if count:
            comp.update(_layoutElement=C(name + ".layout"), _adGachaTimesText=C(name + ".count"))
            kids.append(d.obj("Count", at(0, 20, 110, 30), [text("0/0", 20, key=name + ".count")]))
        if layout:
            comp.update(_layoutElement=C(name + ".layout"))
        comps = [{"type": "CanvasGroup", "key": group}] + (
            [{"type": "LayoutElement", "key": name + ".layout"}] if count or interval or layout else [])
        return d.obj(name, at(0, 0, 120, 120), comps + [comp], [
            d.obj("Btn", stretch(), [img(entry_color), {"type": "Button", "key": name + ".btn"}], kids, key=name + ".move")])

    def red_dot(name, key=None):
        return d.obj(name, at(45, 45, 28, 28), [img([0.9, 0.15, 0.15, 1], False)], key=key, active=False)

    # The left column holds up to eight entries in two columns, clear of the map button below it; the pass
    # entry, with its boost button beside it, has its own place under them.
    left = d.obj("左", {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 1], "anchoredPosition": [30, 570],
                       "sizeDelta": [260, 560]}, [
        {"type": "GridLayoutGroup", "cellSize": [120, 120], "spacing": [20, 20], "constraint": "FixedColumnCount",
         "constraintCount": 2}], [
        entry("ShopEntry", "gShop", "Shop", 0, "BtnShopSystem"),
        fund_entry(d),
        entry("TaskEntry", "gTask", "Tasks", 0, extra=[red_dot("RedPoint", "taskDot")],
              comps=[{"type": "WeakGuideUiRef", "Id": "MainPage_TaskEntry"}, {"type": "TaskEntry", "key": "taskEntry", "Button": C("TaskEntry.btn"), "redPoint": O("taskDot")}]),
        entry("ToDoListEntry", "gToDoList", "To do", 0,
              comps=[{"type": "MainPageToDoListTip", "_btn": C("ToDoListEntry.btn"), "_animationLayer": T("ToDoListEntry")}]),
        # The two gift-pack places hold no pack of the sample: hidden, so nothing takes a tap and opens nothing.
        entry("LeftButtonGiftPack", "gLeftButtonGiftPack", "Pack", 0, active=False),
        entry("LeftTopGiftPack", "gLeftTopGiftPack", "Offer", 0, active=False),
    ], key="systemRoot")

    pass_entry = battle_pass_entry(d)
    pass_entry["rect"].update({"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "anchoredPosition": [90, -70]})

    # The activity column: four slots show until it is expanded; the features bring their own slots, the
    # sample holds fixed ones.
    def slot(name, label, show, group=None, key=None):
        comps = ([{"type": "CanvasGroup", "key": group}] if group else []) + [
            img(entry_color), {"type": "Button"}, {"type": "MainPageActivityFixedItem", "show": show}]
        return d.obj(name, at(0, 0, 120, 120), comps, [d.obj("Label", at(0, -50, 130, 30), [text(label, 22)])], key=key)

    # The pig bank's slot: its button (hidden while the bank is locked) shows the banked diamonds and its dot.
    def pig_bank_entry():
        button = d.obj("@m_btnPigBankEntry", stretch(), [img(entry_color), {"type": "Button"}], [
            d.obj("Label", at(0, -50, 130, 30), [text("Bank", 22)]),
            d.obj("@m_txtPingBakCurrentValue", at(0, 10, 110, 40), [text("0", 26)]),
            red_dot("@m_rectRedPoint")], active=False)
        return d.obj("PigBankEntry", at(0, 0, 120, 120), [{"type": "CanvasGroup", "key": "gPigBank"},
                                                           {"type": "PigBankEntryItem"}], [button])

    pack_slot = lambda slot_id: pack_slot_entry(d, slot_id)

    # Three entries show; the rest wait behind the expand button.
    activities = d.obj("ActivityColumn", {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                          "anchoredPosition": [ACTIVITY_COLUMN_X, -280], "sizeDelta": [140, 420]},
                       [{"type": "CanvasGroup", "key": "gActiveGroup"},
                        {"type": "ExternalDisplayShopPackSlotManager", "key": "packSlots",
                         "_ShopPackSlots": [C("packSlot%d" % i) for i in PACK_SLOT_IDS]},
                        {"type": "MainPageActivities", "_itemShowCountNotExpand": 3, "_animationRoot": T("activityFrame"),
                         "_itemParent": T("activityItems"), "_unshowParent": T("activityUnshown"),
                         "_btnExpand": C("activityExpand")}], [
        d.obj("Frame", {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1], "sizeDelta": [140, 0]}, [], [
          activity_clip(d, [
            d.obj("Items", {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1], "sizeDelta": [140, 0]},
                  [{"type": "VerticalLayoutGroup", "spacing": 10, "padding": {"bottom": EXPAND_ROOM},
                    "childControlWidth": False, "childControlHeight": False,
                    "childForceExpandWidth": False, "childForceExpandHeight": False},
                   {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}], [
                d.obj("FirstDayChallengeEntry", at(0, 0, 120, 120), [
                    {"type": "CanvasGroup", "key": "gIAAChallenge"}, img(entry_color),
                    {"type": "Button", "key": "challengeBtn"},
                    {"type": "FirstDayChallengeEntry", "_btnEntry": C("challengeBtn"), "_objRedPoint": O("challengeDot"),
                     "_textTime": C("challengeTime")}], [
                    d.obj("Label", at(0, -50, 130, 30), [text("Challenge", 22)]),
                    d.obj("Time", at(0, 20, 120, 30), [text("", 20, key="challengeTime")]),
                    d.obj("RedPoint", at(48, 48, 24, 24), [img([0.9, 0.15, 0.15, 1], False)], key="challengeDot",
                          active=False)]),
                # The activity package has nothing of its own to show: its slot stays out of the column.
                slot("ActivePackage", "Deals", False, "gActivePackage", key="activePackage"),
                pig_bank_entry(),
            ] + [pack_slot(i) for i in PACK_SLOT_IDS] + [
            ], key="activityItems")]),
            expand_button(d),
        ], key="activityFrame"),
        d.obj("Unshown", at(0, 0, 0, 0), [], [], key="activityUnshown", active=False),
    ])

    right_ads = d.obj("广告", side_column_rect(820), [
        {"type": "VerticalLayoutGroup", "spacing": 20, "childControlWidth": False, "childControlHeight": False,
         "childForceExpandWidth": False, "childForceExpandHeight": False}], [
        entry("DoubleIncomeEntry", "gDoubleIncome", "x2", 0, "doubleIncomeBtn",
              extra=[red_dot("RedPoint", "doubleIncomeDot"),
                     d.obj("Active", at(0, 20, 110, 40), [], [
                         d.obj("Layer", stretch(), [], [d.obj("Factor", stretch(), [text("x100%", 24, key="diFactor")])],
                               key="diActive")]),
                     d.obj("Time", at(0, -20, 110, 30), [text("", 20, key="diTime")])],
              comps=[{"type": "WeakGuideUiRef", "Id": "MainPage_DoubleIncomeEntry"}, {"type": "DoubleIncomeEntry", "key": "doubleIncome", "doubleIncomeCanvasGroup": C("gDoubleIncome"),
                      "_btnDoubleIncomePage": C("doubleIncomeBtn"), "_factorText": C("diFactor"),
                      "_buffTimeText": C("diTime"), "_buffActiveLayer": O("diActive"),
                      "_objRedpoint": O("doubleIncomeDot")}]),
        ad_offer("AdExtraCash", "gExtraCash", "Get cash", {"type": "AdditionalFeatureBtnInterval", "featureId": "ExtraCash"},
                 interval=True),
        ad_offer("AdExtraExp", "gExtraExp", "Get experience", {"type": "AdditionalFeatureBtnInterval", "featureId": "ExtraExp"},
                 interval=True),
        ad_offer("AdOffLine", "gOffLine", "Offline", {"type": "AdditionalFeatureBtnOfflineEarning"}, layout=True),
        ad_offer("AdPetGacha", "gPetGacha", "Draw", {"type": "AdditionalFeatureBtnPetGacha"}, count=True),
        luck_drop_entry(d, entry_color),
    ], key="adsRoot")

    right_buttons = d.obj("@_rightButtonRoot", {"anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [90, 420],
                                                "sizeDelta": [140, 420]}, [], [
        d.obj("@_rootRightButton", stretch(), [], [
            entry("MapEntry", "gMap", "Map", 140, "mapBtn",
                  extra=[red_dot("RedPoint", "mapDot"),
                         d.obj("TimeLeft", at(0, 70, 120, 30), [], [d.obj("Text", stretch(), [text("", 20, key="mapTime")])],
                               key="mapTimeLeft", active=False)],
                  comps=[{"type": "WeakGuideUiRef", "Id": "MainPage_MapEntry"}, {"type": "GlobalMapEntry", "key": "mapEntry", "entry": O("MapEntry"), "_btnLevelSystem": C("mapBtn"),
                          "ObjRedPoint": O("mapDot"), "objTimeLeft": O("mapTimeLeft"), "textTimeLeft": C("mapTime")}]),
            # The tower's button under its group: hidden while no tower runs, the group keeps listening.
            d.obj("TowerEventEntry", at(0, -140, 120, 120), [
                {"type": "CanvasGroup", "key": "gTowerEvent"},
                {"type": "TowerEventEntry", "Button": C("towerBtn"), "currencyText": C("towerUnits"),
                 "timeText": C("towerTime"), "redPoint": O("towerDot")}], [
                d.obj("Btn", stretch(), [img(entry_color), {"type": "Button", "key": "towerBtn"}], [
                    d.obj("Label", at(0, -50, 130, 30), [text("Tower", 22)]),
                    d.obj("Units", at(0, 20, 110, 30), [text("0", 22, key="towerUnits")]),
                    d.obj("Time", at(0, -15, 116, 26), [text("", 18, key="towerTime")]),
                    red_dot("RedPoint", "towerDot")])]),
        ], key="rootRightButton"),
    ], key="rightButtonRoot")

    bottom_right = d.obj("右下", {"anchorMin": [1, 0], "anchorMax": [1, 0], "anchoredPosition": [-300, 120],
                                "sizeDelta": [420, 160]}, [], [
        d.obj("@_rectBottomRightRoot", stretch(), [], [
            entry("PhoneEntry", "gPhone", "Phone", 0, extra=[red_dot("@_btnPhoneEntry", "phoneMarker")],
                  comps=[{"type": "IPoneSystemEntry"}]),
            entry("PetEntry", "gPet", "Pets", 0, "_btnPetEntry",
                  extra=[red_dot("@_petEntryRedPoint", "petRedPoint"),
                         d.obj("PetGachaBubble", at(0, 90, 90, 50), [img([1, 1, 1, 1], False)], active=False)]),
            d.obj("BtnTenantHoodBook", at(140, 0, 120, 120),
                  [img(entry_color), {"type": "Button", "key": "hoodBookBtn"}],
                  [d.obj("Label", at(0, -50, 130, 30), [text("Tenants", 22)]), red_dot("@_tenantRedPoint", "tenantRedPoint")]),
        ], key="bottomRight"),
    ])
    # Pet and phone sit side by side.
    bottom_right["children"][0]["children"][0]["rect"]["anchoredPosition"] = [-140, 0]

    story = d.obj("ZevedizAdozEntry", at(-100, -1520, 120, 120, 1, 1), [{"type": "CanvasGroup", "key": "gZevedizAdoz"},
                                                                      img(entry_color),
                                                                      {"type": "Button", "key": "storyBtn"},
                                                                      {"type": "ZevedizAdozEntry", "btnClick": C("storyBtn"),
                                                                       "redPoint": O("storyDot")}],
                  [d.obj("Label", at(0, -50, 130, 30), [text("Story", 22)]), red_dot("RedPoint", "storyDot")], active=False)
    # The management panel's button, below the story event's; both under the ad offers' column, which needs its
    # height once the offers show.
    manager = d.obj("GameManagerEntry", at(-100, -1650, 120, 120, 1, 1), [
        img(entry_color), {"type": "Button", "key": "managerBtn"},
        {"type": "GameManagerEntry", "_btnGameManagerPage": C("managerBtn"),
         "_gameManagerEntryRedPoint": O("managerDot")}],
        [d.obj("Label", at(0, -50, 130, 30), [text("Manage", 22)]), red_dot("RedPoint", "managerDot")])

    bg = d.obj("bg", stretch(), [
        {"type": "TweenPlayer", "key": "areaIn", "steps": [
            {"kind": "Fade", "to": [1, 0, 0, 0], "duration": 0.25, "ease": "OutQuad"}], "unscaled": True},
        {"type": "TweenPlayer", "key": "areaOut", "steps": [
            {"kind": "Fade", "to": [0, 0, 0, 0], "duration": 0.2, "ease": "OutQuad"}], "unscaled": True},
        {"type": "CanvasGroup"},
    ], [left, pass_entry, activities, right_ads, right_buttons, bottom_right, story, manager], key="root")

    # The camera frames into the screen's whole width from this area's bottom edge up (its x is where that width
    # starts), so the area spans the width: a framed room then sits between the columns, not off the right edge.
    focus = d.obj("@_rectCameraFocusArea", {"anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, 80],
                                            "sizeDelta": [0, -760]}, [],
                  [d.obj("@_btnTutorialCommon", at(0, 0, 10, 10), [])])
    tower_start = d.obj("@_rectTowerEventStartPos", at(0, 0, 10, 10), [])
    pig_start = d.obj("@_rectPigBankStartPos", at(0, -200, 10, 10), [])

    page = {"type": "MainPage", "key": "page", "LayerName": "Normal",
            "BtnShopSystem": C("BtnShopSystem"), "GrowFundBtn": C("GrowFundBtn"), "_btnPetEntry": C("_btnPetEntry"),
            "_petEntryRedPoint": O("petRedPoint"), "_tenantRedPoint": O("tenantRedPoint"),
            "_btnPhoneEntry": O("phoneMarker"), "BattlePassRoot": O("BattlePassRoot"),
            "FirstDayChallengeEntry": O("FirstDayChallengeEntry"), "ZevedizAdozEntry": O("ZevedizAdozEntry"),
            "PetGachaBubble": O("PetGachaBubble"),
            "_doubleIncomeEntry": C("doubleIncome"), "_globalMapEntry": C("mapEntry"), "_taskEntry": C("taskEntry"),
            "_addtionalExtraCash": C("AdExtraCash.offer"), "_addtionalExtraExp": C("AdExtraExp.offer"),
            "_additionalOfflineEarning": C("AdOffLine.offer"), "_additionalPetGacha": C("AdPetGacha.offer"),
            "CoreShopPackContainer": C("packSlots"),
            "functionAreaInAnimation": C("areaIn"), "functionAreaOutAnimation": C("areaOut"),
            "_systemRoot": T("systemRoot"), "_adsRoot": T("adsRoot"), "_root": T("root"),
            "_rightButtonRoot": T("rightButtonRoot"), "_rootRightButton": T("rootRightButton")}
    groups = {"DoubleIncome": "gDoubleIncome", "ShopEntry": "gShop", "BattlePass": "gBattlePass",
              "GrowFund": "gGrowFund", "Task": "gTask", "Pet": "gPet", "Map": "gMap", "Phone": "gPhone",
              "ExtraCash": "gExtraCash", "ExtraExp": "gExtraExp", "OffLine": "gOffLine", "PetGacha": "gPetGacha",
              "ToDoList": "gToDoList", "LuckDrop": "gLuckDrop", "ZevedizAdoz": "gZevedizAdoz",
              "IAAChallenge": "gIAAChallenge", "PigBank": "gPigBank", "TowerEvent": "gTowerEvent",
              "ActiveGrpup": "gActiveGroup", "ActivePackage": "gActivePackage",
              "LeftButtonGiftPack": "gLeftButtonGiftPack", "LeftTopGiftPack": "gLeftTopGiftPack"}
    for field, key in groups.items():
        page["_canvasGroup" + field] = C(key)
    # The screen's frame, under everything.
    frame = d.obj("Frame", stretch(), [{"type": "Image", "sprite": {"$asset": {"guid": "5c1e7a42-8d3b-4f61-9a27-3e0b6c1d2a02",
                                                                            "local": 21300000}},
                                        "raycastTarget": False}])
    frame["components"][0]["fields"]["type"] = "Sliced"
    root = d.obj("MainPage", stretch(), [{"type": "Canvas"}, {"type": "CanvasGroup"}, {"type": "GraphicRaycaster"}, page],
                 [frame, focus, tower_start, pig_start, bg])
    # The tenant handbook button calls the page's handler from data.
    for o in walk(root):
        if o["name"] == "BtnTenantHoodBook":
            for c in o["components"]:
                if c["type"] == "Button":
                    c["fields"] = {"onClick": [{"target": C("page"), "method": "OnBtnTalentHoodBookClick"}]}
    d.resolve(root)
    write("MainPage", "7a1c0d10-3b55-4d8e-9a61-2f0c5e7b1a02", root)


def walk(o):
    yield o
    for c in o.get("children", []):
        yield from walk(c)


# --- TopInfoPage ---------------------------------------------------------------------------------------------

def top_info_page():
    d = Doc()
    btn_color = BLUE

    def roller(name, key, fmt, x, y, w=180, label=""):
        t = d.obj("Value", at(0, 0, w, 40), [text("0", 28, key=key + ".text")])
        return d.obj(name, at(x, y, w, 44, 0, 0.5),
                     [{"type": "NumberRoller", "key": key, "format": fmt, "valueText": C(key + ".text")}], [t])

    def resource_bar(name, currency, x, fmt="Cash", add=True, key=None, icon_children=()):
        # Icon, number and add button side by side inside the bar, left to right.
        icon = {"type": "Image", "sprite": {"$asset": {"guid": CURRENCY_ICONS, "local": 21300000 + 2 * (currency - 1)}},
                "raycastTarget": False}
        kids = [d.obj("Icon", at(25, 0, 44, 44, 0, 0.5), [icon], key=name + ".icon"),
                roller("Num", name + ".roller", fmt, 112, 0, 120)]
        if add:
            kids.append(d.obj("addBtn", at(197, 0, 40, 40, 0, 0.5), [img(GREEN), {"type": "Button", "key": name + ".add"}],
                              [mark(d, "+")]))
        kids += list(icon_children)
        comp = {"type": "ResourceBar", "gameCurrencyType": currency, "numberRoller": C(name + ".roller")}
        if add:
            comp["addBtn"] = C(name + ".add")
        # x is the bar's centre from its line's left edge.
        return d.obj(name, at(x, 0, BAR_W, 50, 0, 0.5), [comp], kids, key=key)

    rank = d.obj("Rank", {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "anchoredPosition": [0, 0],
                          "sizeDelta": [380, 150]}, [], [
        d.obj("PlayerLevel", at(70, -60, 100, 100, 0, 1), [img([0.2, 0.3, 0.5, 1])], [
            d.obj("@textSimFrame", at(0, 0, 90, 50), [text("0", 36, key="levelText")], key="rectFrame")]),
        d.obj("Clock", at(220, -40, 200, 50, 0, 1), [], [
            d.obj("TimeIconScroller", at(-70, 0, 40, 40), [], [
                d.obj("Day", at(0, 0, 40, 40), [img([1, 0.85, 0.3, 1], False)], [mark(d, "☀", INK)]),
                d.obj("Night", at(0, -70, 40, 40), [img([0.4, 0.45, 0.8, 1], False)], [mark(d, "☾")]),
            ]),
            d.obj("@timeText", at(30, 0, 120, 44), [text("08:00", 30, key="timeText")]),
        ]),
        d.obj("btnGameHelp", at(220, -170, 140, 44, 0, 1), [img(btn_color), {"type": "Button", "key": "helpBtn"}], [
            d.obj("Label", stretch(), [text("Help", 24)]),
            d.obj("gameHelpRedPointRoot", at(60, 18, 24, 24), [], [
                d.obj("gameHelpRedPoint", stretch(), [img([0.9, 0.15, 0.15, 1], False)], active=False)]),
        ]),
    ], key="rank")

    first_line = d.obj("FirstLine", at(0, -40, 700, 60, 0.5, 1), [], [
        resource_bar("ResourceBar_Cash", 1, BAR_W / 2, "Cash", key="barCash"),
        resource_bar("ResourceBar_Diamond", 2, BAR_W * 1.5 + 10, "Diamond", key="barDiamond"),
        resource_bar("ResourceBar_Contract", 3, BAR_W * 2.5 + 20, "NoFormat", add=False, key="barContract"),
    ])
    income = d.obj("IncomeInfo", at(150, 0, 300, 60, 0, 0.5), [], [
        d.obj("IncomeInfoButton", stretch(), [img([0.2, 0.25, 0.35, 1]), {"type": "Button", "key": "incomeBtn"}], [
            d.obj("@InComeText", at(0, 8, 280, 36), [text("+0/<size=26>5s", 28, key="incomeText")]),
            d.obj("InComeProgress", at(0, -22, 260, 8), [{"type": "Image", "key": "incomeProgress", "type_": None}]),
            d.obj("@_rectGameManagerRedPoint", at(140, 25, 24, 24), [img([0.9, 0.15, 0.15, 1], False)], active=False),
        ]),
    ])
    # The progress bar fills from the left.
    for o in walk(income):
        for c in o.get("components", []):
            if c["type"] == "Image" and c.get("fields", {}).get("type_", 0) is None:
                c["fields"] = {"type": "Filled", "fillMethod": "Horizontal", "fillAmount": 0, "color": [0.4, 0.9, 0.4, 1],
                               "raycastTarget": False}
    second_line = d.obj("SecondLine", at(0, -110, 700, 60, 0.5, 1), [], [
        income,
        d.obj("Power", at(190, -70, 260, 60, 0, 0.5), [], [
            roller("powerCostText", "powerCost", "NoFormat", 40, 12, 80),
            roller("powerGeneratedText", "powerGenerated", "NoFormat", 130, 12, 80),
            roller("powerHaveText", "powerHave", "NoFormat", 85, -16, 80),
            d.obj("powerAddBtn", at(210, 0, 44, 44, 0, 0.5), [img([0.9, 0.8, 0.2, 1]), {"type": "Button", "key": "powerBtn"}],
                  [mark(d, "+", INK)]),
        ]),
        resource_bar("ResourceBar_TenantCard", 13, 310 + BAR_W / 2, "NoFormat", key="barTenantCard"),
    ], key="DefaultLine")
    # The tenant card counter is itself the anchor the level rule shows.
    tc = [o for o in walk(second_line) if o["name"] == "ResourceBar_TenantCard"][0]
    tc["children"].append(d.obj("@_rectTenantCardBtn", at(0, 0, BAR_W, 50), [img([0, 0, 0, 0], False)], key="tenantCardBtn"))
    home_line = d.obj("HomeLine", at(0, -110, 700, 60, 0.5, 1), [], [
        d.obj("Label", stretch(), [text("Home", 28)])], active=False)
    btn_group = d.obj("BtnGroup", at(0, -190, 700, 80, 0.5, 1), [], [
        d.obj("_btnSetting", at(-300, 0, 70, 70), [img(btn_color), {"type": "Button", "key": "settingBtn"},
                                                     {"type": "TutorialUiRef", "Id": "TopInfo_Setting"}],
              [d.obj("Label", stretch(), [text("Set", 22)])], key="settingObj"),
        d.obj("@_btnOnlineTimeReward", at(60, 0, 70, 70), [img(btn_color), {"type": "Button", "key": "onlineBtn"}],
              [d.obj("Label", stretch(), [text("Gift", 22)]),
               d.obj("@redDot_OnlineTime", at(28, 28, 24, 24), [img([0.9, 0.15, 0.15, 1], False)], active=False)],
              active=False),
        d.obj("@_btnMonthSignIn", at(150, 0, 70, 70), [img(btn_color), {"type": "Button"}],
              [d.obj("Label", stretch(), [text("Sign", 22)]),
               d.obj("@redDot_MonthSignIn", at(28, 28, 24, 24), [img([0.9, 0.15, 0.15, 1], False)], active=False)],
              active=False),
        d.obj("TurntableRoot", at(320, 0, 70, 70), [
            img(btn_color), {"type": "Button", "key": "turntableBtn"},
            {"type": "OpenTurntablePage", "_btnTurntablePage": C("turntableBtn"),
             "_turntablePageEntryRedPoint": O("turntableDot")}], [
            d.obj("Label", stretch(), [text("Spin", 22)]),
            d.obj("@_turntablePageEntryRedPoint", at(28, 28, 24, 24), [img([0.9, 0.15, 0.15, 1], False)],
                  key="turntableDot", active=False)], active=False),
    ])
    info_area = d.obj("InfoArea_right", {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
                                         "anchoredPosition": [-26, 0], "sizeDelta": [680, 260]}, [],
                      [first_line, second_line, home_line, btn_group], key="infoArea")
    buff = d.obj("DoubleIncomeValueLayer", at(0, -250, 200, 40, 0.5, 1), [img([0.9, 0.5, 0.1, 1], False)], [
        d.obj("DoubleIncomeValueText", stretch(), [text("x", 26, key="buffText")])], active=False)
    # Each settlement's amount fades in the bar's own band, right of the power row, never over a page.
    settlement = d.obj("IncomeLabel", at(300, -225, 300, 50, 0.5, 1), [{"type": "CanvasGroup", "key": "incomeGroup", "alpha": 0}], [
        d.obj("IncomeValueText", stretch(), [text("", 32, key="incomeValue", color=(0.5, 1, 0.5, 1))])])
    res_close = d.obj("btnCloseResourcePanel", stretch(), [img([0, 0, 0, 0.4]), {"type": "Button", "key": "resCloseBtn"}],
                      active=False)
    res_panel = d.obj("resPanel", at(0, -400, 600, 300, 0.5, 1), [img([0.15, 0.15, 0.2, 1])], [], active=False)
    play_info = d.obj("btnPlayInfo", at(60, -200, 60, 60, 0, 1), [img(btn_color), {"type": "Button", "key": "playInfoBtn"}],
                      [mark(d, "i")])
    fly_targets = d.obj("FlyTargets", stretch(), [], [
        d.obj("rectDiamond", at(-30, -40, 10, 10, 0.5, 1), []),
        d.obj("rectContract", at(200, -40, 10, 10, 0.5, 1), []),
        d.obj("rectTenantExpCard", at(250, -110, 10, 10, 0.5, 1), []),
    ])
    # Cash lands on its counter's icon.
    page = {"type": "TopInfoPage", "LayerName": "Top",
            "rectRank": T("rank"), "rectInfoArea": T("infoArea"),
            "DefaultLine": O("DefaultLine"), "HomeLine": O("HomeLine"), "BtnGroup": O("BtnGroup"),
            "timeText": C("timeText"), "TimeIconScroller": T("TimeIconScroller"), "textSimFrame": C("levelText"),
            "powerCostText": C("powerCost"), "powerGeneratedText": C("powerGenerated"), "powerHaveText": C("powerHave"),
            "powerAddBtn": C("powerBtn"), "InComeText": C("incomeText"), "InComeProgressImage": C("incomeProgress"),
            "btnIncomeInfo": C("incomeBtn"), "DoubleIncomeValueLayer": O("DoubleIncomeValueLayer"),
            "DoubleIncomeValueText": C("buffText"), "IncomeCanvasGroup": C("incomeGroup"),
            "IncomeValueText": C("incomeValue"), "resPanel": O("resPanel"), "btnCloseResourcePanel": C("resCloseBtn"),
            "_btnSetting": C("settingBtn"), "BtnOnlineTimeReward": C("onlineBtn"), "TurntableRoot": O("TurntableRoot"),
            "btnGameHelp": C("helpBtn"), "gameHelpRedPointRoot": O("gameHelpRedPointRoot"),
            "gameHelpRedPoint": O("gameHelpRedPoint"), "btnPlayInfo": C("playInfoBtn"),
            "rectCash": T("ResourceBar_Cash.icon"), "rectDiamond": T("rectDiamond"), "rectFrame": T("rectFrame"),
            "rectContract": T("rectContract"), "rectTenantExpCard": T("rectTenantExpCard"),
            "CameraFocusMask": T("cameraFocusMask")}
    # What the bar covers; the camera frames its targets below it.
    focus_mask = d.obj("CameraFocusMask", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                           "sizeDelta": [0, 270]}, [], key="cameraFocusMask")
    frame = d.obj("Frame", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 270]},
                  [{"type": "Image", "sprite": {"$asset": {"guid": "5c1e7a42-8d3b-4f61-9a27-3e0b6c1d2a03", "local": 21300000}},
                    "type_": "Sliced", "raycastTarget": False, "shape": "bar"}])
    for c in frame["components"]:
        if "type_" in c.get("fields", {}):
            c["fields"]["type"] = c["fields"].pop("type_")
    root = d.obj("TopInfoPage", stretch(), [{"type": "Canvas"}, {"type": "CanvasGroup"}, {"type": "GraphicRaycaster"}, page],
                 [frame, rank, info_area, buff, settlement, res_close, res_panel, play_info, fly_targets, focus_mask])
    d.resolve(root)
    write("TopInfoPage", "7a1c0d10-3b55-4d8e-9a61-2f0c5e7b1a03", root)


# --- System-unlock overlay ----------------------------------------------------------------------------------

# Each feature's icon and the weak-guide id its main-page entry registers under.
UNLOCK_ICONS = [("Task", "MainPage_TaskEntry"), ("Turntable", "TopInfo_TurntableRoot"), ("PigBank", "MainPage_PigBankEntry"),
                ("Phone", "MainPage_PhoneEntry"), ("Pet", "MainPage_PetEntry"), ("OnlineReward", "TopInfo_OnlineTimeReward"),
                ("MonthSign", "TopInfo_MonthSignIn"), ("IAAChallenge", "MainPage_FirstDayChallengeEntry"),
                ("RerorazWose", "MainPage_ZevedizAdozEntry"), ("CardCollection", "MainPage_CardCollectionEntry")]


def unlock_page():
    d = Doc()
    colors = [[0.95, 0.78, 0.35, 1], [0.6, 0.85, 0.95, 1]]
    mover_icons = [d.obj("Icon_" + t, at(0, 0, 160, 160), [img(colors[0], False)], key="o" + t, active=False)
                   for t, _ in UNLOCK_ICONS]
    target_icons = [d.obj("Icon_" + t, at(0, 0, 120, 120), [img(colors[1], False)], key="t" + t, active=False)
                    for t, _ in UNLOCK_ICONS]
    bg = d.obj("bg", stretch(), [img([0, 0, 0, 0.7]), {"type": "CanvasGroup", "key": "bgGroup"}])
    target = d.obj("Target", at(0, 0, 120, 120), [{"type": "CanvasGroup", "key": "targetGroup"}], target_icons, key="target")
    mover = d.obj("Mover", at(0, 200, 160, 160), [{"type": "CanvasGroup", "key": "moverGroup", "alpha": 0}], mover_icons,
                  key="mover", active=False)
    fx = d.obj("Burst", at(0, 0, 10, 10), [{"type": "ParticleSystem", "key": "burst"}])
    target["children"].append(fx)
    page = {"type": "TutorialMainPage_CommonSystemUnlock", "LayerName": "Popup",
            "unlockIconInfos": [{"Type": t, "OriginIcon": O("o" + t), "TargetIcon": O("t" + t), "UIId": uid}
                                for t, uid in UNLOCK_ICONS],
            "canvasGroupBG": C("bgGroup"), "targetTransform": T("target"), "targetCanvasGroup": C("targetGroup"),
            "moverTransform": T("mover"), "moverCanvasGroup": C("moverGroup"), "fxUiEffect": C("burst"),
            "appearDuration": 0.2, "waitDuration": 1, "moveDuration": 0.5}
    root = d.obj("TutorialMainPage_CommonSystemUnlock", stretch(),
                 [{"type": "Canvas"}, {"type": "CanvasGroup"}, {"type": "GraphicRaycaster"}, page], [bg, target, mover])
    d.resolve(root)
    write("TutorialMainPage_CommonSystemUnlock", "7a1c0d10-3b55-4d8e-9a61-2f0c5e7b1a72", root)


if __name__ == "__main__":
    main_page()
    top_info_page()
    unlock_page()
