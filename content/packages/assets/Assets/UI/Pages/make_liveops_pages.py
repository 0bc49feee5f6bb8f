#!/usr/bin/env python3
"""Writes the live-ops pages: the first-day challenge page with its two goal cells, the turntable page with its
wheel, slot views and stage cells, the online-time reward page with its ladder items and the month sign-in page
with its rows and cells. Edit the layout here and rerun."""
from palette import BLUE, GOLD, GREEN
import json
import math
import os

from make_hud_pages import Doc, C, O, T, HERE, ad_icon, img, text, at, stretch, write
from make_help_pages import button, page_root
from make_shop_pages import price_button

PANEL = [0.16, 0.2, 0.28, 0.96]
CELL = [0.96, 0.94, 0.88, 1]
FINAL = [0.98, 0.9, 0.74, 1]
INK = (0.15, 0.15, 0.2, 1)
GREY = [0.5, 0.5, 0.55, 1]


def reward_view(d, key, x=0, active=True):
    """A reward: its icon, amount and the parts other kinds show, under "BG" as the shared reward cell reads."""
    bg = d.obj("BG", stretch(), [img([0.3, 0.34, 0.46, 1], False)], [
        d.obj("Mask", stretch(), [], [
            d.obj("@_imgAircraftIcon", at(0, 10, 90, 90), [img([1, 1, 1, 1], False)], [
                d.obj("@_imgAircraftType", stretch(), [img([1, 1, 1, 1], False)])], active=False)]),
        d.obj("@_imgIcon", at(0, 12, 70, 70), [img(GOLD, False)], [
            d.obj("@_textDynMin", at(0, -44, 110, 26), [text("", 20)])]),
        d.obj("@_imgTenantExp", at(0, 12, 70, 70), [img(GREEN, False)], active=False),
        d.obj("@_imgLuckyDrop", at(0, 12, 70, 70), [img(GOLD, False)], [
            d.obj("Stars", at(0, -30, 100, 20), [], [d.obj(f"Star{i}", at(-40 + 20 * i, 0, 16, 16), [img(GOLD, False)])
                                                     for i in range(5)])], active=False),
        d.obj("@_textRewardValue", at(0, -40, 120, 34), [text("", 26)]),
        d.obj("@_rectpet_IconRoot", at(0, 10, 90, 90), [], [
            d.obj("@special_bg", stretch(), [img(GOLD, False)]),
            d.obj("@PetIcon", stretch(), [img([1, 1, 1, 1], False)]),
            d.obj("Image", at(0, -50, 110, 26), [], [d.obj("@pet_name", stretch(), [text("", 20)])])], active=False),
        d.obj("@_btnReward", stretch(), [img([0, 0, 0, 0.01]), {"type": "Button"}]),
    ])
    return d.obj("RewardCell", at(x, 0, 130, 130), [{"type": "CommonRewardCell", "key": key}], [bg], key=key + ".obj",
                 active=active)


def goal_parts(d, key, final):
    claim = button(d, "@_btnClaim", 300, 0, 180, 80, "Claim", color=GREEN, key=key + ".claim")
    process = d.obj("@_objProcess", at(300, 0, 180, 80), [img([1, 1, 1, 1], False)], [
        d.obj("@_textClaimProcess", stretch(), [text("", 28, key=key + ".process", color=INK)])], key=key + ".processObj")
    claimed = d.obj("@_objClaimed", at(300, 0, 180, 80), [img([0.2, 0.45, 0.3, 1], False)], [
        d.obj("Label", stretch(), [text("Claimed", 26)])], key=key + ".claimed")
    rect = at(-250, 62, 340, 50) if final else at(-70, 0, 360, 60)
    desc = d.obj("@_textDesc", rect, [text("", 28, "Left", key=key + ".desc", color=INK)])
    return claim, process, claimed, desc


def first_day_challenge_page():
    d = Doc()
    claim, process, claimed, desc = goal_parts(d, "n", False)
    finish_bg = d.obj("@_objBgFinish", stretch(), [img([0.86, 0.95, 0.86, 1], False)], key="n.bgFinish", active=False)
    finish_desc = d.obj("@_textDescFinish", at(-70, 0, 360, 60), [text("", 28, "Left", key="n.descFinish", color=INK)],
                        active=False)
    normal = d.obj("FirstDayChallengeCell", at(0, 0, 860, 170), [img(CELL), {
        "type": "FirstDayChallengeCell", "key": "normal", "_textDesc": C("n.desc"), "_textDescFinish": C("n.descFinish"),
        "_textClaimProcess": C("n.process"), "_objBgFinish": O("n.bgFinish"), "_objProcess": O("n.processObj"),
        "_objClaimed": O("n.claimed"), "_rewardCell": C("n.reward"), "_btnClaim": C("n.claim.btn")}],
        [finish_bg, desc, finish_desc, d.obj("Reward", at(-330, 0, 130, 130), [], [reward_view(d, "n.reward")]),
         process, claim, claimed], active=False)
    claim, process, claimed, desc = goal_parts(d, "f", True)
    rewards = d.obj("@_transRewardCellRoot", at(-150, -35, 420, 130), [
        {"type": "HorizontalLayoutGroup", "spacing": 10, "childAlignment": "MiddleLeft", "childControlWidth": False,
         "childControlHeight": False, "childForceExpandWidth": False, "childForceExpandHeight": False}],
        [reward_view(d, "f.reward", active=False)], key="f.rewards")
    final = d.obj("FirstDayChallengeFinalCell", at(0, 0, 860, 200), [img(FINAL), {
        "type": "FirstDayChallengeFinalCell", "key": "final", "_textDesc": C("f.desc"),
        "_textClaimProcess": C("f.process"), "_transRewardCellRoot": T("f.rewards"), "_rewardCell": C("f.reward"),
        "_objProcess": O("f.processObj"), "_objClaimed": O("f.claimed"), "_btnClaim": C("f.claim.btn")}],
        [desc, rewards, process, claim, claimed], active=False)
    cells = d.obj("@_transCellRoot", at(0, 80, 880, 900), [
        {"type": "VerticalLayoutGroup", "spacing": 16, "childAlignment": "UpperCenter", "childControlWidth": False,
         "childControlHeight": False, "childForceExpandWidth": False, "childForceExpandHeight": False}],
        [], key="cells")
    body = d.obj("MainLayer", at(0, 0, 960, 1400), [img(PANEL)], [
        d.obj("Title", at(0, 630, 700, 80), [text("First-day challenge", 44)]),
        d.obj("Time", at(0, 560, 600, 50), [], [d.obj("@_textTime", stretch(), [text("", 30, key="time")])]),
        button(d, "@_btnClose", 430, 640, 80, 80, "X", key="close"),
        cells,
        d.obj("@_packSlot", at(0, -560, 880, 200), [], key="pack"),
        d.obj("Templates", at(0, 0, 0, 0), [], [normal, final]),
    ])
    page = {"type": "FirstDayChallengePage", "LayerName": "Normal", "ShopPackId": 16, "_packSlot": T("pack"),
            "_transCellRoot": T("cells"), "_textTime": C("time"), "_btnClose": C("close.btn"),
            "_normalCellTemplate": C("normal"), "_finalCellTemplate": C("final")}
    shade = d.obj("Shade", stretch(), [img([0, 0, 0, 0.6])])
    write("FirstDayChallengePage", "5d0c2a61-7e3b-4f2a-9c41-8b6e0d3f2a08",
          page_root(d, "FirstDayChallengePage", page, [shade, body]))


REWARD_ICONS = "81538464-1bad-5108-a0b1-79cecf5f935f"
CURRENCY_ICONS = "7d3a5c91-2e84-4b6f-a0d1-9c8e7f6b5a43"


def sprite(guid, local):
    return {"$asset": {"guid": guid, "local": local}}


# The wheel's currency sprites: cash, diamonds, tins from the reward icons, experience cards from the currency icons.
CURRENCY_SPRITES = [{"Type": t, "Icon": sprite(g, l), "IconLarge": sprite(g, l)} for t, g, l in [
    ("Cash", REWARD_ICONS, 21300000), ("Diamond", REWARD_ICONS, 21300002), ("Tin", REWARD_ICONS, 21300008),
    ("TenantExpCard", CURRENCY_ICONS, 21300024)]]


def stars(d, key):
    return d.obj("@star_root", at(0, -40, 100, 20), [], [d.obj(f"Star{i}", at(-40 + 20 * i, 0, 16, 16), [img(GOLD, False)])
                                                         for i in range(5)], key=key)


LIGHT_CLIPS = {"Normal": ("Turntable_LightsNormal", "5d0c2a61-7e3b-4f2a-9c41-8b6e0d3f2a62", 1.2),
               "Quick": ("Turntable_LightsQuick", "5d0c2a61-7e3b-4f2a-9c41-8b6e0d3f2a63", 0.3)}


def light_clips():
    """The wheel's rim lights: two rings blinking in turn, slowly at rest and fast while the wheel turns."""
    for name, guid, length in LIGHT_CLIPS.values():
        h = length / 2
        on_off = [[0, 1, 0, 0], [h - 0.01, 1, 0, 0], [h, 0.25, 0, 0], [length, 0.25, 0, 0]]
        off_on = [[0, 0.25, 0, 0], [h - 0.01, 0.25, 0, 0], [h, 1, 0, 0], [length, 1, 0, 0]]
        data = {"format": "engine.clip/1", "guid": guid, "name": name, "length": length, "frameRate": 60,
                "wrap": "Loop", "curves": [
                    {"path": "LightsA", "component": "CanvasGroup", "property": "alpha", "keys": on_off},
                    {"path": "LightsB", "component": "CanvasGroup", "property": "alpha", "keys": off_on}]}
        with open(os.path.join(HERE, "..", "Clips", name + ".json"), "w", encoding="utf-8") as f:
            json.dump(data, f, ensure_ascii=False, indent=2)
            f.write("\n")


def wheel_lights(d):
    rings = []
    for ring, offset in (("LightsA", 0), ("LightsB", 1)):
        dots = []
        for i in range(offset, 16, 2):
            a = math.radians(360 / 16 * i)
            dots.append(d.obj(f"Light{i}", at(round(280 * math.sin(a)), round(280 * math.cos(a)), 22, 22),
                              [img([1, 0.9, 0.45, 1], False)]))
        rings.append(d.obj(ring, stretch(), [{"type": "CanvasGroup", "blocksRaycasts": False}], dots))
    clips = [{"PlayName": play, "Clip": {"$asset": {"guid": guid, "local": 0}}}
             for play, (_, guid, _) in LIGHT_CLIPS.items()]
    return d.obj("@_animLight", at(0, 240, 660, 660), [
        {"type": "SimpleAnimation", "key": "lights", "DefaultWrapMode": "Loop", "Clips": clips}], rings)


def turntable_page():
    d = Doc()
    # A slot view: centred on the wheel, its face out at the rim, turned with the view.
    slot = d.obj("TurntableWheelReward", at(0, 0, 120, 560), [{
        "type": "TurntableWheelReward", "key": "slot", "currencySprites": CURRENCY_SPRITES,
        "_objSpecialBG": O("slot.big"), "_imgIcon": C("slot.icon"), "_imgLuckyDrop": C("slot.box"),
        "_textRewardValue": C("slot.value"), "_textDynMin": C("slot.min")}], [
        d.obj("SpecialBG", at(0, 262, 36, 36), [img([0.95, 0.55, 0.3, 1], False)], key="slot.big", active=False),
        d.obj("@_imgIcon", at(0, 215, 64, 64), [dict(img([1, 1, 1, 1], False), key="slot.icon")]),
        d.obj("@_imgLuckyDrop", at(0, 215, 64, 64), [dict(img([1, 1, 1, 1], False), key="slot.box")],
              [stars(d, "slot.stars")], active=False),
        d.obj("@_textRewardValue", at(0, 162, 90, 34), [text("", 24, key="slot.value")]),
        d.obj("@_textDynMin", at(0, 132, 90, 24), [text("", 18, key="slot.min")]),
    ], active=False)
    wheel = d.obj("@_rectWheel", at(0, 240, 600, 600), [img([0.3, 0.22, 0.45, 1])], [], key="wheel")
    pointer = d.obj("@_transPointer", at(0, 560, 60, 90), [img([0.85, 0.2, 0.2, 1], False)], key="pointer")
    final_icon = d.obj("@_imgFinalRewardIcon", at(0, 240, 140, 140), [dict(img([1, 1, 1, 1], False), key="final")],
                       [d.obj("@_textFinalRewardDynCash", at(0, -86, 220, 34), [text("", 26, key="finalCash")])],
                       active=False)

    # A stage of the track: the reward's parts at the cell's root, its press the claim.
    cell = d.obj("TurntableProcessRewardCell", at(0, 0, 150, 210), [
        img(CELL), {"type": "CommonRewardCell", "atCellRoot": True, "tipOnPress": False},
        {"type": "TurntableProcessRewardCell", "_objArrow": O("c.arrow"), "_imgRedPoint": C("c.dot"),
         "_objClaimedMask": O("c.mask"), "_textProcess": C("c.progress")}], [
        d.obj("@_imgIcon", at(0, 30, 70, 70), [img([1, 1, 1, 1], False)], [
            d.obj("@_textDynMin", at(0, -44, 130, 24), [text("", 18, color=INK)])]),
        d.obj("@_imgTenantExp", at(0, 30, 70, 70), [img(GREEN, False)], active=False),
        d.obj("@_imgLuckyDrop", at(0, 30, 70, 70), [img([1, 1, 1, 1], False)], [stars(d, "c.stars")], active=False),
        d.obj("@_imgAircraftIcon", at(0, 30, 80, 80), [img([1, 1, 1, 1], False)], [
            d.obj("@_imgAircraftType", stretch(), [img([1, 1, 1, 1], False)])], active=False),
        d.obj("@_rectpet_IconRoot", at(0, 30, 80, 80), [], [
            d.obj("@special_bg", stretch(), [img(GOLD, False)]),
            d.obj("@PetIcon", stretch(), [img([1, 1, 1, 1], False)]),
            d.obj("Image", at(0, -46, 130, 24), [], [d.obj("@pet_name", stretch(), [text("", 18, color=INK)])])],
              active=False),
        d.obj("@_textRewardValue", at(0, -25, 140, 34), [text("", 26, color=INK)]),
        d.obj("Progress", at(0, -75, 140, 30), [text("", 24, key="c.progress", color=INK)]),
        d.obj("@_btnReward", stretch(), [img([0, 0, 0, 0.01]), {"type": "Button"}]),
        d.obj("Arrow", at(85, 30, 20, 20), [img([0.6, 0.6, 0.6, 1], False)], key="c.arrow"),
        d.obj("ClaimedMask", stretch(), [img([0, 0, 0, 0.5], False)], [d.obj("Label", stretch(), [text("Claimed", 24)])],
              key="c.mask", active=False),
        d.obj("RedPoint", at(62, 92, 24, 24), [dict(img([0.9, 0.15, 0.15, 1], False), key="c.dot")], active=False),
    ], active=False)
    content = d.obj("Content", {"anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5], "sizeDelta": [0, 0]}, [],
                    key="stages.content")
    stages = d.obj("StageGrid", at(0, -370, 880, 220), [
        img([0, 0, 0, 0.01]), {"type": "RectMask2D"},
        {"type": "ScrollRect", "content": {"@rect": "stages.content"}, "horizontal": True, "vertical": False},
        {"type": "RecyclingGrid", "key": "stages", "vertical": False, "spacing": [16, 0]}], [content])

    # The ad button's four faces.
    ad = d.obj("@_btnAd", at(0, -130, 260, 100), [img(BLUE), {"type": "Button", "key": "ad.btn"}, {
        "type": "TurntablePageAdBtn", "key": "ad", "ID": 23, "_goNoAd": O("ad.noad"),
        "_goUseAdTickets": O("ad.ticket"), "_goLoadingAd": O("ad.loading"), "_goWatchAd": O("ad.watch"),
        "_btn": C("ad.btn")}], [
        d.obj("Watch", stretch(), [], [
            d.obj("Label", at(20, 0, 200, 100), [text("Spin", 28)]),
            d.obj("@_imgBtnAdAdIcon", at(-85, 0, 50, 50), [dict(ad_icon(), key="adIcon")])], key="ad.watch"),
        d.obj("Loading", stretch(), [], [d.obj("Label", stretch(), [text("Loading", 28)])], key="ad.loading",
              active=False),
        d.obj("Ticket", stretch(), [], [d.obj("Label", stretch(), [text("Spin (pass)", 28)])], key="ad.ticket",
              active=False),
        d.obj("NoAd", stretch(), [], [d.obj("Label", stretch(), [text("Spin", 28)])], key="ad.noad", active=False),
        d.obj("@_uiEffectAdBtn", stretch(), [img([0.25, 0.25, 0.3, 0.75], False)], key="ad.spent", active=False),
        d.obj("@_uiEffectAdIcon", at(-85, 0, 50, 50), [img([0.4, 0.4, 0.45, 0.9], False)], key="ad.spentIcon",
              active=False),
    ])
    free = button(d, "@_btnFreeUse", 0, -130, 260, 100, "Free spin", color=GREEN, key="free",
                  children=[d.obj("@_freeRedPoint", at(118, 38, 24, 24), [img([0.9, 0.15, 0.15, 1], False)],
                                  key="freeDot")])
    diamond = button(d, "@_btnDiamond", -300, -130, 240, 100, key="diamond", children=[
        d.obj("@_imgBtnDiamondIcon", at(-70, 0, 50, 50), [img([1, 1, 1, 1], False) | {"sprite": sprite(REWARD_ICONS, 21300002),
                                                                                   "key": "diamondIcon"}]),
        d.obj("@_textDiamondCost", at(30, 0, 130, 60), [text("", 30, key="cost")])])
    ticket = button(d, "@_btnTicket", 300, -130, 240, 100, key="ticket", children=[
        d.obj("@_imgBtnTicketIcon", at(-85, 0, 44, 44), [dict(img([1, 1, 1, 1], False), key="ticketIcon")]),
        d.obj("Label", at(-10, 0, 120, 60), [text("Ticket", 28)]),
        d.obj("@_textTicketLeft", at(80, 0, 80, 60), [text("", 30, key="tickets")])])
    body = d.obj("MainLayer", at(0, 0, 980, 1500), [img(PANEL)], [
        d.obj("Title", at(0, 690, 700, 70), [text("Lucky wheel", 44)]),
        d.obj("@_textRunningLeftTime", at(0, 630, 600, 44), [text("", 30, key="left")]),
        button(d, "@_btnClose", 440, 690, 80, 80, "X", key="close"),
        wheel, wheel_lights(d), pointer, final_icon,
        d.obj("SpinsLabel", at(-300, -220, 260, 40), [], [
            d.obj("Label", at(-40, 0, 160, 40), [text("Spins", 28)]),
            d.obj("@_textWheelCount", at(80, 0, 80, 40), [text("", 30, key="count")])]),
        d.obj("@_textNextDay", at(0, -220, 300, 40), [text("", 26, key="nextDay")], active=False),
        diamond, free, ad, ticket, stages,
        button(d, "@_btnTip", -430, 690, 70, 70, "?", key="tipBtn"),
        d.obj("FlyTargets", stretch(), [], [
            d.obj("TransDiamond", at(0, 760, 10, 10), [], key="toDiamond"),
            d.obj("TransCash", at(-200, 760, 10, 10), [], key="toCash"),
            d.obj("TransTenant", at(200, 760, 10, 10), [], key="toTenant"),
            d.obj("WheelFlyPos", at(0, 240, 10, 10), [], key="fromWheel"),
            d.obj("ExpFlyStartPos", at(0, -130, 10, 10), [], key="fromSpin")]),
        d.obj("@_packSlot", at(0, -580, 880, 150), [], key="pack"),
        d.obj("Templates", at(0, 0, 0, 0), [], [slot, cell]),
    ])
    # The odds panel: one line per slot.
    line = d.obj("TurntableRewardInfoCell", at(0, 0, 720, 70), [img(CELL), {
        "type": "TurntableRewardInfoCell", "key": "tip.line", "_turntableWheelReward": C("slot"), "_imgIcon": C("o.icon"),
        "_imgLuckyDrop": C("o.box"), "_textRewardValue": C("o.value"), "_textProbability": C("o.chance")}], [
        d.obj("@_imgIcon", at(-310, 0, 50, 50), [dict(img([1, 1, 1, 1], False), key="o.icon")]),
        d.obj("@_imgLuckyDrop", at(-310, 0, 50, 50), [dict(img([1, 1, 1, 1], False), key="o.box")],
              [stars(d, "o.stars")], active=False),
        d.obj("@_textRewardValue", at(-40, 0, 420, 50), [text("", 26, "Left", key="o.value", color=INK)]),
        d.obj("@_textProbability", at(270, 0, 150, 50), [text("", 26, "Right", key="o.chance", color=INK)]),
    ], active=False)
    tip_cells = d.obj("@_cellRoot", at(0, 0, 740, 640), [
        {"type": "VerticalLayoutGroup", "spacing": 8, "childAlignment": "UpperCenter", "childControlWidth": False,
         "childControlHeight": False, "childForceExpandWidth": False, "childForceExpandHeight": False}], [line],
        key="tip.cells")
    tip = d.obj("@_turntableTipPanel", stretch(), [{
        "type": "TurntableTipPanel", "key": "tip", "_exitBtn": C("tip.exit.btn"), "_bgExitBtn": C("tip.bg"),
        "_cellTemplate": C("tip.line"), "_cellRoot": T("tip.cells")}], [
        d.obj("Backdrop", stretch(), [img([0, 0, 0, 0.6]), {"type": "Button", "key": "tip.bg"}]),
        d.obj("Panel", at(0, 0, 800, 820), [img(PANEL)], [
            d.obj("Title", at(0, 360, 600, 60), [text("Odds", 40)]),
            button(d, "@_exitBtn", 350, 360, 70, 70, "X", key="tip.exit"),
            tip_cells]),
    ], active=False)
    mask = d.obj("@_objMask", stretch(), [img([0, 0, 0, 0.01])], key="mask", active=False)
    page = {"type": "TurntablePage", "LayerName": "Normal", "TransDiamond": T("toDiamond"), "TransCash": T("toCash"),
            "TransTenant": T("toTenant"), "_transWheelFlyPos": T("fromWheel"), "_processRewardGrid": C("stages"),
            "_processRewardCellTemplate": O("TurntableProcessRewardCell"), "_objMask": O("mask"),
            "_freeRedPoint": O("freeDot"), "_btnClose": C("close.btn"), "_btnDiamond": C("diamond.btn"),
            "_btnFreeUse": C("free.btn"), "_btnTicket": C("ticket.btn"), "_textRunningLeftTime": C("left"),
            "_textDiamondCost": C("cost"), "_textWheelCount": C("count"), "_textTicketLeft": C("tickets"),
            "_textNextDay": C("nextDay"), "_btnAd": C("ad"), "_wheelRewardTemplate": C("slot"),
            "_rectWheel": T("wheel"), "_transPointer": T("pointer"), "_imgFinalRewardIcon": C("final"),
            "_btnTip": C("tipBtn.btn"), "_turntableTipPanel": C("tip"), "ShopPackId": 16, "_packSlot": T("pack"),
            "_transExpFlyStartPos": T("fromSpin"), "_uiEffectAdBtn": O("ad.spent"),
            "_uiEffectAdIcon": O("ad.spentIcon"), "_imgBtnAdAdIcon": C("adIcon"), "_textFinalRewardDynCash": C("finalCash"),
            "_animLight": C("lights"), "_imgBtnDiamondIcon": C("diamondIcon"), "_imgBtnTicketIcon": C("ticketIcon")}
    shade = d.obj("Shade", stretch(), [img([0, 0, 0, 0.6])])
    write("TurntablePage", "5d0c2a61-7e3b-4f2a-9c41-8b6e0d3f2a60", page_root(d, "TurntablePage", page, [shade, body, tip, mask]))


def five_stars(d, name, rect, key, size=22):
    return d.obj(name, rect, [], [d.obj(f"Star{i}", at(-2 * (size + 4) + (size + 4) * i, 0, size, size),
                                        [img(GOLD, False)]) for i in range(5)], key=key)


# The pet bank's bar: its marks stand at these anchored x from the bar's left end.
BANK_W = 760
MARK_X = [BANK_W * (i + 1) // 5 for i in range(5)] + [BANK_W]


def online_time_reward_page():
    d = Doc()
    bar = d.obj("@progress", stretch(), [dict(img(GREEN, False), key="i.bar", fillMethod="Horizontal", fillAmount=0)])
    bar["components"][0]["fields"]["type"] = "Filled"
    # One ladder item: the claim button with the reward's faces, the claimed mark and the bar to the next item.
    item = d.obj("OnlineTimeRewardItem", at(0, 0, 140, 260), [{
        "type": "OnlineTimeRewardItem", "key": "item", "_btnreward_bg": C("i.btn"), "UnLockedState": C("i.glow"),
        "reward_icon": C("i.icon"), "reward_txt": C("i.txt"), "drop_star": C("i.box"), "pet_icon": C("i.pet"),
        "Claimed": C("i.claimed"), "progress_root": C("i.barBg"), "progress": C("i.bar")}], [
        d.obj("@progress_root", at(70, 40, 60, 14), [dict(img([0.3, 0.3, 0.35, 1], False), key="i.barBg")], [bar]),
        d.obj("@_btnreward_bg", at(0, 40, 120, 160), [img(CELL), {"type": "Button", "key": "i.btn"}], [
            d.obj("@UnLockedState", stretch(), [dict(img([1, 0.85, 0.35, 1], False), key="i.glow")], active=False),
            d.obj("@reward_icon", at(0, 20, 80, 80), [dict(img([1, 1, 1, 1], False), key="i.icon")]),
            d.obj("@drop_star", at(0, 20, 80, 80), [dict(img([1, 1, 1, 1], False), key="i.box")],
                  [five_stars(d, "Stars", at(0, -46, 130, 22), "i.stars", 18)], active=False),
            d.obj("@pet_icon", at(0, 20, 80, 80), [dict(img([1, 1, 1, 1], False), key="i.pet")], active=False),
            d.obj("@reward_txt", at(0, -52, 116, 40), [text("", 24, key="i.txt", color=INK)]),
        ]),
        d.obj("Claimed_mask", at(0, 40, 120, 160), [], [
            d.obj("@Claimed", stretch(), [dict(img([0.1, 0.3, 0.2, 0.85], False), key="i.claimed")], [
                d.obj("Label", stretch(), [text("Claimed", 24)])], active=False)]),
    ], active=False)
    ladder = d.obj("@_rectRewardRoot", stretch(), [
        {"type": "HorizontalLayoutGroup", "spacing": 12, "childAlignment": "MiddleCenter", "childControlWidth": False,
         "childControlHeight": False, "childForceExpandWidth": False, "childForceExpandHeight": False}], [],
        key="ladder")
    marks = [d.obj(f"Mark{i}", {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "anchoredPosition": [x, 0],
                                 "sizeDelta": [6, 40]}, [], [
        d.obj("Tick", stretch(), [img(GOLD, False)]), d.obj("num", at(0, -44, 90, 36), [text("", 24)])], active=i < 5) for i, x in enumerate(MARK_X)]
    bank_bar = d.obj("pet_bottom", at(0, 20, BANK_W, 40), [], [
        d.obj("progress", stretch(), [img([0.12, 0.12, 0.16, 1], False)], [
            d.obj("@pet_progress", {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5],
                                     "anchoredPosition": [0, 0], "sizeDelta": [0, 24]}, [img(GOLD, False)],
                  key="bankBar")]),
        d.obj("@_rect_pet_progress_num", stretch(), [], marks, key="marks")])
    iap = price_button(d, "bank", 230, -100)
    iap["name"] = "@AdsBtnPurchaseIap2"
    bank = d.obj("PetBank", at(0, -130, 900, 340), [img([0.22, 0.26, 0.36, 1])], [
        d.obj("Title", at(-250, 130, 360, 50), [text("Pet bank", 32, "Left")]),
        d.obj("bubble", at(200, 130, 300, 56), [img([0.3, 0.34, 0.46, 1], False)], [
            d.obj("Amount", stretch(), [], [d.obj("@pet_save_diamond", stretch(), [text("", 30, key="bankSaved")])])]),
        bank_bar,
        d.obj("Hint", at(-200, -100, 400, 50), [text("Claim rewards to fill it", 24, "Left")]),
        iap,
        button(d, "@petLockedBtn", 230, -100, 360, 120, "Locked", color=GREY, key="locked"),
        button(d, "@petPurchaseBtn", 230, -100, 360, 120, "Bought", color=GREY, key="bought", active=False),
    ])
    drop = d.obj("bottom_luckydrop", at(0, -450, 900, 220), [img([0.22, 0.26, 0.36, 1])], [
        d.obj("@glow", at(-250, 0, 200, 200), [dict(img([1, 0.85, 0.35, 1], False), key="glow")], active=False),
        button(d, "@LuckyDorp", -250, 0, 180, 180, key="drop", children=[
            d.obj("Label", at(0, 30, 170, 50), [text("Lucky drop", 26)]),
            five_stars(d, "@_rectStarRoot", at(0, -40, 150, 26), "dropStars", 24)]),
        d.obj("@Next_Luckydrop", at(150, 0, 520, 120), [text("", 28, key="nextDrop")]),
    ])
    body = d.obj("MainLayer", at(0, -60, 960, 1400), [img(PANEL)], [
        button(d, "@closeBtn", 430, 640, 80, 80, "X", key="close"),
        d.obj("Image", stretch(), [], [
            d.obj("title", at(0, 640, 600, 70), [text("Online rewards", 44)], [
                button(d, "@detailBtn", 250, 0, 64, 64, "?", key="detail")]),
            d.obj("@next_time", at(0, 570, 800, 44), [text("", 28, key="nextDay")]),
            d.obj("NextReward", at(0, 510, 800, 44), [], [
                d.obj("Label", at(-150, 0, 400, 44), [text("Next reward in", 28, "Right")]),
                d.obj("Time", at(200, 0, 280, 44), [text("", 28, "Left", key="nextReward")])]),
            d.obj("reward_root", at(0, 280, 920, 300), [], [ladder]),
            bank, drop]),
        d.obj("Templates", at(0, 0, 0, 0), [], [item]),
    ])
    page = {"type": "OnlineTimeRewardPage", "LayerName": "Normal", "closeBtn": C("close.btn"),
            "detailBtn": C("detail.btn"), "AdsBtnPurchaseIap2": C("bank.buy"), "commonBtnPurchaseIap": C("bank.iap"),
            "petLockedBtn": C("locked.btn"), "petPurchaseBtn": C("bought.btn"), "LuckyDorp": C("drop.btn"),
            "pet_save_diamond": C("bankSaved"), "next_time": C("nextDay"), "Next_Luckydrop": C("nextDrop"),
            "refresh_time": C("nextReward"), "pet_progress": T("bankBar"), "_rect_pet_progress_num": T("marks"),
            "_rectRewardRoot": T("ladder"), "_rectStarRoot": T("dropStars"), "glow": C("glow"),
            "itemTemplate": C("item")}
    shade = d.obj("Shade", stretch(), [img([0, 0, 0, 0.6])])
    write("OnlineTimeRewardPage", "5d0c2a61-7e3b-4f2a-9c41-8b6e0d3f2a70",
          page_root(d, "OnlineTimeRewardPage", page, [shade, body]))


TAB = [0.2, 0.24, 0.34, 1]


def sign_in_cell(d, name, x, k):
    """One reward cell: its faces, the ad mark of an ad cell and the locked and claimed looks."""
    return d.obj(name, at(x, 0, 230, 120), [img(CELL), {"type": "Button", "key": k + ".btn"}, {
        "type": "MonthSignInCell", "key": k, "_btn": C(k + ".btn"), "UnLockedState": C(k + ".glow"),
        "common_reward_icon": C(k + ".icon"), "reward_count": C(k + ".count"), "TenantIcon": C(k + ".tenant"),
        "tenant_name": C(k + ".tenantName"), "drop_star": C(k + ".box"), "pet_icon": C(k + ".pet"),
        "_rect_video_ads": O(k + ".ad"), "ClaimedState": O(k + ".claimed"), "LockedState": C(k + ".locked")}], [
        d.obj("@UnLockedState", stretch(), [dict(img([1, 0.85, 0.35, 1], False), key=k + ".glow")], active=False),
        d.obj("@common_reward_icon", at(-70, 0, 70, 70), [dict(img([1, 1, 1, 1], False), key=k + ".icon")]),
        d.obj("@TenantIcon", at(-70, 0, 70, 70), [dict(img([1, 1, 1, 1], False), key=k + ".tenant")], [
            d.obj("@tenant_name", at(110, 0, 140, 40), [text("", 22, key=k + ".tenantName", color=INK)])],
              active=False),
        d.obj("@drop_star", at(-70, 0, 70, 70), [dict(img([1, 1, 1, 1], False), key=k + ".box")],
              [five_stars(d, "@star_root", at(0, -42, 110, 18), k + ".stars", 16)], active=False),
        d.obj("@pet_icon", at(-70, 0, 70, 70), [dict(img([1, 1, 1, 1], False), key=k + ".pet")], active=False),
        d.obj("@tenant_icon", at(-70, 0, 10, 10), [img([1, 1, 1, 0], False)], active=False),
        d.obj("@reward_count", at(35, 0, 130, 50), [text("", 26, key=k + ".count", color=INK)]),
        d.obj("@_rect_video_ads", at(85, 38, 50, 34), [img(BLUE, False)], [
            d.obj("@ad_img", at(0, 0, 30, 24), [ad_icon()])], key=k + ".ad", active=False),
        d.obj("@LockedState", stretch(), [dict(img([0.35, 0.35, 0.4, 0.55], False), key=k + ".locked")]),
        d.obj("@ClaimedState", stretch(), [img([0.1, 0.3, 0.2, 0.85], False)], [
            d.obj("Label", stretch(), [text("Claimed", 26)])], key=k + ".claimed", active=False),
    ])


def month_sign_in_page():
    d = Doc()
    row = d.obj("MonthSignInItem", at(0, 0, 900, 140), [img([0.3, 0.34, 0.46, 1]), {
        "type": "MonthSignInItem", "key": "row", "OrderId": C("r.day"), "Locked_Mask": O("r.mask"),
        "Cell1": C("r.free"), "Cell2": C("r.ad"), "Cell3": C("r.paid")}], [
        d.obj("Day", at(-390, 24, 100, 40), [text("Day", 24)]),
        d.obj("@OrderId", at(-390, -20, 100, 50), [text("", 34, key="r.day")]),
        sign_in_cell(d, "@Cell1", -175, "r.free"),
        sign_in_cell(d, "@Cell2", 75, "r.ad"),
        sign_in_cell(d, "@Cell3", 325, "r.paid"),
        d.obj("@Locked_Mask", stretch(), [img([0, 0, 0, 0.35], False)], key="r.mask", active=False),
    ], active=False)
    tabs = []
    for i in range(1, 5):
        lock_name = "@lock%d" % i if i >= 3 else "Lock"
        lock = button(d, lock_name, 0, 0, 220, 80, "Locked", color=GREY, key="lock%d" % i, active=False)
        lock["rect"].update(stretch())
        tabs.append(d.obj("@tab%d" % i, at(-345 + 230 * (i - 1), 0, 220, 80), [
            img(TAB), {"type": "Button", "key": "tab%d.btn" % i}], [
            d.obj("choose", stretch(), [img(BLUE, False)], active=False),
            d.obj("session_txt", stretch(), [text("Week %d" % i, 30)]),
            lock]))
    rows = d.obj("@_rect_reward_root", stretch(), [
        {"type": "VerticalLayoutGroup", "spacing": 8, "childAlignment": "UpperCenter", "childControlWidth": False,
         "childControlHeight": False, "childForceExpandWidth": False, "childForceExpandHeight": False}], [],
        key="rows")
    scroll = d.obj("ScrollView", at(0, -60, 920, 1040), [
        img([0, 0, 0, 0.01]), {"type": "RectMask2D"},
        {"type": "ScrollRect", "key": "scroll", "content": {"@rect": "rows"}, "horizontal": False,
         "vertical": True}], [d.obj("Viewport", stretch(), [], [rows])])
    mask = d.obj("@view_mask", at(0, -60, 920, 1040), [img([0.05, 0.06, 0.1, 0.9])], [
        d.obj("bg", at(0, 0, 760, 200), [img(PANEL, False)], [
            d.obj("@tip_nextPage", stretch(), [text("", 32, key="tip")])])], key="mask", active=False)
    bg = d.obj("#bg", at(0, -40, 980, 1440), [img(PANEL)], [
        d.obj("Title", at(0, 670, 600, 70), [text("Month sign-in", 44)], [
            button(d, "@detail", 260, 0, 64, 64, "?", key="detail")])])
    iap = d.obj("IAP", at(0, -705, 900, 110), [], [
        d.obj("Label", at(-200, 0, 480, 60), [text("Pass: the paid column", 28, "Left")]),
        button(d, "@purchaseBtn", 280, 0, 300, 96, key="buy", color=GREEN, children=[
            d.obj("@price", stretch(), [text("Buy", 34, key="price")])])])
    page = {"type": "MonthSignInPage", "LayerName": "Normal", "detail": C("detail.btn"), "BtnClose": C("close.btn"),
            "purchaseBtn": C("buy.btn"), "price": C("price"), "tab1": C("tab1.btn"), "tab2": C("tab2.btn"),
            "tab3": C("tab3.btn"), "tab4": C("tab4.btn"), "lock3": C("lock3.btn"), "lock4": C("lock4.btn"),
            "tip_nextPage": C("tip"), "ScrollView": C("scroll"), "_rect_reward_root": T("rows"),
            "_rect_tab_root": T("tabs"), "view_mask": O("mask"), "TransDiamond": T("toDiamond"),
            "TransCash": T("toCash"), "TransTenant": T("toTenant"), "monthSignInItem": C("row"),
            "SelectColor": [1, 1, 1, 1], "UnSelectColor": [0.72, 0.74, 0.8, 1]}
    root = page_root(d, "MonthSignInPage", page, [
        d.obj("Shade", stretch(), [img([0, 0, 0, 0.6])]), bg,
        d.obj("SafeArea", stretch(), [], [button(d, "@BtnClose", 440, 630, 80, 80, "X", key="close")]),
        d.obj("@_rect_tab_root", at(0, 540, 920, 90), [], tabs, key="tabs"),
        scroll, mask, iap,
        d.obj("FlyTargets", stretch(), [], [
            d.obj("TransDiamond", at(0, 800, 10, 10), [], key="toDiamond"),
            d.obj("TransCash", at(-200, 800, 10, 10), [], key="toCash"),
            d.obj("TransTenant", at(200, 800, 10, 10), [], key="toTenant")]),
        d.obj("Templates", at(0, 0, 0, 0), [], [row])])
    write("MonthSignInPage", "5d0c2a61-7e3b-4f2a-9c41-8b6e0d3f2a80", root)


def month_sign_in_reward_preview_page():
    d = Doc()
    entry = d.obj("MonthSignInRewardShowItem", at(0, 0, 160, 190), [img(CELL), {"type": "Button", "key": "e.btn"}, {
        "type": "MonthSignInRewardShowItem", "key": "entry", "_btn": C("e.btn"), "rewardIcon": C("e.icon"),
        "num": C("e.num"), "TenantIconRoot": O("e.tenantRoot"), "special_bg": C("e.special"),
        "TenantIcon": C("e.tenant"), "tenant_name": C("e.tenantName"), "drop_star": C("e.box"),
        "Pet_Icon": C("e.pet")}], [
        d.obj("@TenantIconRoot", stretch(), [], [
            d.obj("@special_bg", stretch(), [dict(img(GOLD, False), key="e.special")]),
            d.obj("@TenantIcon", at(0, 20, 100, 100), [dict(img([1, 1, 1, 1], False), key="e.tenant")]),
            d.obj("@tenant_name", at(0, -62, 150, 40), [text("", 22, key="e.tenantName", color=INK)])],
              key="e.tenantRoot", active=False),
        d.obj("@rewardIcon", at(0, 20, 90, 90), [dict(img([1, 1, 1, 1], False), key="e.icon")]),
        d.obj("@drop_star", at(0, 20, 90, 90), [dict(img([1, 1, 1, 1], False), key="e.box")],
              [five_stars(d, "@star_root", at(0, -52, 120, 20), "e.stars", 18)], active=False),
        d.obj("@Pet_Icon", at(0, 20, 90, 90), [dict(img([1, 1, 1, 1], False), key="e.pet")], active=False),
        d.obj("@num", at(0, -62, 150, 44), [text("", 28, key="e.num", color=INK)]),
    ], active=False)
    entries = d.obj("@_rectRewardShow_root", at(0, 60, 800, 420), [
        {"type": "GridLayoutGroup", "cellSize": [160, 190], "spacing": [16, 16], "childAlignment": "UpperCenter"}],
        [], key="entries")
    iap = price_button(d, "pass", 0, -260)
    iap["name"] = "@AdsBtnPurchaseIap"
    main = d.obj("@main_bg", at(0, -40, 880, 760), [img(PANEL)], [
        d.obj("Title", at(0, 320, 600, 70), [text("Pass rewards", 42)]),
        button(d, "@closeBtn", 390, 320, 80, 80, "X", key="close"),
        entries, iap], key="main")
    page = {"type": "MonthSignInRewardPreviewPage", "LayerName": "Popup", "_btnClose_bg": C("bg.btn"),
            "closeBtn": C("close.btn"), "main_bg": T("main"), "_rectRewardShow_root": T("entries"),
            "commonBtnPurchaseIap": C("pass.iap"), "entryTemplate": C("entry")}
    shade = d.obj("@_btnClose_bg", stretch(), [img([0, 0, 0, 0.6]), {"type": "Button", "key": "bg.btn"}])
    write("MonthSignInRewardPreviewPage", "5d0c2a61-7e3b-4f2a-9c41-8b6e0d3f2a81",
          page_root(d, "MonthSignInRewardPreviewPage", page, [shade, main, d.obj("Templates", at(0, 0, 0, 0), [],
                                                                                  [entry])]))


if __name__ == "__main__":
    first_day_challenge_page()
    light_clips()
    turntable_page()
    online_time_reward_page()
    month_sign_in_page()
    month_sign_in_reward_preview_page()
