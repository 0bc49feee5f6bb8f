#!/usr/bin/env python3
"""Writes the live-ops pages: the first-day challenge page with its two goal cells. Edit the layout here and
rerun."""
from palette import BLUE, GOLD, GREEN
from make_hud_pages import Doc, C, O, T, img, text, at, stretch, write
from make_help_pages import button, page_root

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
    desc = d.obj("@_textDesc", at(-250, 40, 340, 60), [text("", 28, "Left", key=key + ".desc", color=INK)])
    return claim, process, claimed, desc


def first_day_challenge_page():
    d = Doc()
    claim, process, claimed, desc = goal_parts(d, "n", False)
    finish_bg = d.obj("@_objBgFinish", stretch(), [img([0.86, 0.95, 0.86, 1], False)], key="n.bgFinish", active=False)
    finish_desc = d.obj("@_textDescFinish", at(-250, 40, 340, 60), [text("", 28, "Left", key="n.descFinish", color=INK)],
                        active=False)
    normal = d.obj("FirstDayChallengeCell", at(0, 0, 860, 170), [img(CELL), {
        "type": "FirstDayChallengeCell", "key": "normal", "_textDesc": C("n.desc"), "_textDescFinish": C("n.descFinish"),
        "_textClaimProcess": C("n.process"), "_objBgFinish": O("n.bgFinish"), "_objProcess": O("n.processObj"),
        "_objClaimed": O("n.claimed"), "_rewardCell": C("n.reward"), "_btnClaim": C("n.claim.btn")}],
        [finish_bg, desc, finish_desc, d.obj("Reward", at(-250, -30, 130, 130), [], [reward_view(d, "n.reward")]),
         process, claim, claimed], active=False)
    claim, process, claimed, desc = goal_parts(d, "f", True)
    rewards = d.obj("@_transRewardCellRoot", at(-150, -30, 420, 130), [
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


if __name__ == "__main__":
    first_day_challenge_page()
