#!/usr/bin/env python3
"""Writes the sample guides that are short lessons: each guide's graph, its catalogue entry in TutorialConfig
and its dialog lines in both languages in TbLocalization.

Run from anywhere: python3 content/settings/Tutorial/make_guides.py. Entries and rows of other guides are left
as they are; the output is committed.
"""
import json
import os
import uuid

HERE = os.path.dirname(os.path.abspath(__file__))
SETTINGS = os.path.dirname(HERE)
CONFIG = os.path.join(SETTINGS, "TutorialConfig.json")
LOCALIZATION = os.path.join(SETTINGS, "..", "tables", "TbLocalization.json")
GUIDS = uuid.UUID("a3f1c0d2-5e64-4b7a-9c21-7d0e8b6f4a19")
# Our rows sit after this one, so rows others add at the end of the table never meet ours.
ANCHOR_ROW = "Guide_Garbage_01"


def cond(kind, **fields):
    return dict(Type=kind, **fields)


def dialog(param, lines, state="Happy"):
    return {"type": "DialogNode", "Config": {
        "AnalyticsParam": param, "IsAllowSkip": True, "IsContinueGame": False, "DelayTime": 0.0, "Offset": [0, 0],
        "BlackOverlayState": "Low", "NpcPosition": "Left",
        "DialogList": [{"IDT": key, "NpcType": "Secretary", "NpcState": state, "AnalyticsParam": f"{param}_{i:02d}"}
                       for i, (key, _, _) in enumerate(lines, start=1)]}}


def room(*select):
    """Picks the lesson's room and frames it."""
    return [{"type": "RegisterHaveTenantAndNoTroubleDevZone", "SelectConditionList": list(select)},
            {"type": "FocusGuideTargetDevZoneNode", "ViewMultiple": 1.0}]


def reward(**currencies):
    return {"type": "GetRewardNode", "GameCurrencyList": [{"Type": k, "Num": v} for k, v in currencies.items()],
            "GameItemList": []}


# The catalogue reads the main states by name and any other state by its number.
UI_HOME_PAGE = 44

# Guides the code completes itself, never run; each still names a graph, an entry alone.
SILENT = {"回到旧关卡": "Guide_BackToOldLevel"}

# A guide the reward paths queue themselves must not start from the walk: its own completion is its condition.
QUEUED_ONLY = [cond("CompleteGuide", GuideId="卡牌收集册")]

# (id, file, state, conditions, the guide it follows in the catalogue, lines, nodes between entry and the end);
# the catalogue's order is the order in which guides that are due together run: the tenant lesson right after
# the power cut, the later lessons after the
# garbage lesson and the new level's tip.
# Each line is (key, Chinese, English); "@dialog" in the node list is where the lines are spoken.
GUIDES = [
    ("租客需求", "Guide_TenantDemand", "UI_MainPage",
     [cond("CompleteGuide", GuideId="电力故障"), cond("AnyRoomMeetRequirements",
                                                       SelectConditionList=["HaveTenantAndNotSpawning", "NotTrouble"])],
     "电力故障",
     [("Guide_TenantDemand_01", "老板，租客住得开不开心，要看房间能不能满足他的需求。",
       "Boss, how happy a tenant is depends on whether the room meets their needs."),
      ("Guide_TenantDemand_02", "点开房间，在「租客」页能看到需求；把设施升上去，租客就会满意。",
       "Open the room: the Tenant tab lists the needs. Upgrade the facilities and the tenant is pleased.")],
     room("HaveTenantAndNotSpawning", "NotTrouble") + ["@dialog"]),
    ("通行证", "Guide_BattlePass", "UI_MainPage",
     [cond("CompleteGuide", GuideId="租客需求"), cond("PlayerLevelMoreThanOrEqual", PlayerLevel=2),
      cond("CurrentLevelId", LevelId=101), cond("RoomHaveTenant")],
     "新关卡解锁提示",
     [("Guide_BattlePass_01", "看，房间里掉出了一颗星星！捡起星星就能推进通行证，领取奖励。",
       "Look, a star dropped in the room! Pick stars up to move along the pass and claim its rewards."),
      ("Guide_BattlePass_02", "点一下星星把它捡起来。", "Tap the star to pick it up.")],
     room("HaveTenantAndNotSpawning") + [{"type": "SpawnBattlePassStarNode", "DevZoneId": 1001}, "@dialog",
                                         {"type": "DelayNode", "DelayTime": 1.0}]),
    ("大额现金", "Guide_ExtraCash", "UI_MainPage",
     [cond("CompleteGuide", GuideId="租客需求"), cond("PlayerLevelMoreThanOrEqual", PlayerLevel=2)],
     "通行证",
     [("Guide_ExtraCash_01", "主页上的现金按钮不时会亮起：看一段视频就能拿到一大笔现金。",
       "Now and then the cash button on the main page lights up: watch a video for a large sum of cash."),
      ("Guide_ExtraCash_02", "这一次算我请客，先收下吧！", "This one is on me: take it!")],
     ["@dialog", reward(Cash=500)]),
    ("大额经验", "Guide_ExtraExp", "UI_MainPage",
     [cond("CompleteGuide", GuideId="大额现金"), cond("PlayerLevelMoreThanOrEqual", PlayerLevel=2),
      cond("RoomHaveTenant")],
     "大额现金",
     [("Guide_ExtraExp_01", "经验按钮亮起时看一段视频，就能得到租客经验卡，让租客升级更快。",
       "When the experience button lights up, a video gives tenant experience cards: tenants level up faster."),
      ("Guide_ExtraExp_02", "送你两张，试试看吧！", "Here are two to try!")],
     ["@dialog", reward(TenantExpCard=2)]),
    ("卡牌收集册", "Guide_CardAlbum", "UI_MainPage", QUEUED_ONLY, "大额经验",
     [("Guide_CardAlbum_01", "你得到了卡包！打开卡包收集卡牌，集齐一套就能领取纪念册奖励。",
       "You got a card pack! Open packs to collect cards; a full set earns an album reward."),
      ("Guide_CardAlbum_02", "卡牌收集册在主页上随时可以打开。", "The card album opens from the main page at any time.")],
     ["@dialog"]),
    ("文员室建造", "Guide_ClerkRoom", "UI_MainPage",
     [cond("CompleteGuide", GuideId="租客需求"), cond("PlayerLevelMoreThanOrEqual", PlayerLevel=3)],
     "卡牌收集册",
     [("Guide_ClerkRoom_01", "文员室的文员会制作合同，合同能打开幸运宝箱。",
       "The clerks in the clerks' room draw up contracts, and contracts open lucky boxes."),
      ("Guide_ClerkRoom_02", "这次我让他们加快速度，合同马上就好。",
       "This time I have asked them to hurry: the first contract is nearly done.")],
     ["@dialog", {"type": "DelayNode", "DelayTime": 3.0}, {"type": "ClickAllContractGainProgressPanelNode"}]),
    ("宠物引导", "Guide_Pet", "UI_MainPage",
     [cond("CompleteGuide", GuideId="租客需求"), cond("PlayerLevelMoreThanOrEqual", PlayerLevel=4)],
     "文员室建造",
     [("Guide_Pet_01", "租客们想养宠物了！在商店的宠物舱里可以抽到宠物，住进房间后还会带来加成。",
       "The tenants would like pets! Pet pods in the shop give pets, and a pet in a room brings a bonus."),
      ("Guide_Pet_02", "这些宠物币送你，去开一个宠物舱吧。", "Take these pet coins and open a pod.")],
     ["@dialog", reward(NormalPetCoin=30)]),
    ("宠物生病", "Guide_PetSick", "UI_MainPage",
     [cond("CompleteGuide", GuideId="宠物引导"), cond("RoomHavePet")],
     "宠物引导",
     [("Guide_PetSick_01", "不好，有只宠物生病了！生病时房间没有收入。",
       "Oh no, a pet is sick! A room earns nothing while its pet is ill."),
      ("Guide_PetSick_02", "点开房间，用医疗箱给它治病。送你几个医疗箱。",
       "Open the room and heal it with a medical kit. Here are a few kits.")],
     room("HavePet", "NotTrouble") + [{"type": "TriggerPetSickNode"}, "@dialog", reward(MedicalKit=3)]),
    ("缺少宠物而抗议", "Guide_NoPetProtest", "UI_MainPage",
     [cond("CompleteGuide", GuideId="宠物引导"), cond("PlayerLevelMoreThanOrEqual", PlayerLevel=5),
      cond("AnyRoomMeetRequirements", SelectConditionList=["HaveTenantAndNotSpawning", "NotHavePet", "NotTrouble"])],
     "宠物生病",
     [("Guide_NoPetProtest_01", "这位租客也想要宠物，正在抗议呢。",
       "This tenant wants a pet too and is protesting."),
      ("Guide_NoPetProtest_02", "给房间安排一只宠物，或者花钻石安抚他。",
       "Give the room a pet, or calm the tenant with diamonds.")],
     room("HaveTenantAndNotSpawning", "NotHavePet", "NotTrouble") + [{"type": "TriggerNoPetProtestNode"}, "@dialog"]),
    ("家园系统", "Guide_Home", UI_HOME_PAGE, [cond("CompleteGuide", GuideId="新关卡解锁提示")], "缺少宠物而抗议",
     [("Guide_Home_01", "欢迎来到你的家园！这里的建筑升级后会提高你的身价。",
       "Welcome home! Upgrading the buildings here raises your standing."),
      ("Guide_Home_02", "以后还能在车库里买豪车。", "Later you can buy fine cars for the garage.")],
     ["@dialog"]),
    ("初次进入关卡3", "Guide_EntryLevel3", "UI_MainPage", [cond("CurrentLevelId", LevelId=103)], "家园系统",
     [("Guide_Map3_01", "老板，这是我们的第三栋公寓！", "Boss, this is our third building!"),
      ("Guide_Map3_02", "先把房间建起来，迎接新租客吧。", "Build the rooms first and welcome new tenants.")],
     ["@dialog"]),
]


def graph(gid, file, lines, steps):
    nodes = [{"type": "TutorialEntryNode"}]
    for s in steps:
        nodes.append(dialog("Tuto_" + file[len("Guide_"):], lines) if s == "@dialog" else dict(s))
    objects = []
    for i, n in enumerate(nodes, start=1):
        fields = {k: v for k, v in n.items() if k != "type"}
        fields["Output"] = {"$ref": i + 1} if i < len(nodes) else None
        objects.append({"id": i, "type": n["type"], "fields": fields})
    return {"format": "engine.settings/1", "guid": str(uuid.uuid5(GUIDS, gid)), "type": "TutorialFlowGraphModel",
            "fields": {"nodes": [{"$ref": o["id"]} for o in objects]}, "objects": objects}


def dump(path, value):
    with open(path, "w", encoding="utf-8") as f:
        f.write(json.dumps(value, ensure_ascii=False, indent=2) + "\n")


def main():
    with open(CONFIG, encoding="utf-8") as f:
        config = json.load(f)
    infos = config["fields"]["AllGuideInfos"]
    ours = {g[0] for g in GUIDES}
    infos[:] = [i for i in infos if i["GuideId"] not in ours]
    rows = []
    for gid, file, state, conditions, after, lines, steps in GUIDES:
        dump(os.path.join(HERE, file + ".json"), graph(gid, file, lines, steps))
        entry = {"GuideId": gid, "TutorialFlowGraph": {"$asset": "Tutorial/" + file}, "isEnabled": True,
                 "TargetUIStateId": state, "TriggerConditionList": conditions}
        at = next((n for n, i in enumerate(infos) if i["GuideId"] == after), len(infos) - 1)
        infos.insert(at + 1, entry)
        rows += [(key, zh, en) for key, zh, en in lines]
    for gid, file in SILENT.items():
        dump(os.path.join(HERE, file + ".json"), graph(gid, file, [], []))
        next(i for i in infos if i["GuideId"] == gid)["TutorialFlowGraph"] = {"$asset": "Tutorial/" + file}
    dump(CONFIG, config)

    with open(LOCALIZATION, encoding="utf-8") as f:
        text = f.read().split("\n")
    keys = {r[0] for r in rows}
    text = [t for t in text if not any(t.startswith('  {"Id": "' + k + '"') for k in keys)]
    at = next(n for n, t in enumerate(text) if t.startswith('  {"Id": "' + ANCHOR_ROW + '"'))
    made = [json.dumps({"Id": k, "ChineseSimplifiedZhHans": zh, "EnglishEn": en}, ensure_ascii=False) + ","
            for k, zh, en in rows]
    text[at + 1:at + 1] = ["  " + m for m in made]
    with open(LOCALIZATION, "w", encoding="utf-8") as f:
        f.write("\n".join(text))


if __name__ == "__main__":
    main()
