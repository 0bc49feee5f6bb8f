// Content rows through the writer (tablec) and the reader (tabledump): every optional, list, map and family
// field kind of the row tables comes back as its text form.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cfg/Tables.h"
#include "tests/tools/tablec/ToolPaths.h"

namespace fs = std::filesystem;

namespace {

// Runs a command through the shell and returns what it printed, with the wait status handed back
// through code. Both halves of the round trip use it: the writer's text matters when it fails,
// while the reader's text is the result under test.
std::string Exec(const std::string &cmd, int &code) {
    std::string out;
    // Stderr joins stdout so a failed run can show its own message in the assertion. It also means
    // that a warning printed by a successful dump becomes part of the compared text and fails the
    // case. The joined string is a temporary that lives until the end of this statement, long
    // enough for popen to take the command from it.
    FILE *p = popen((cmd + " 2>&1").c_str(), "r");
    char buf[4096];
    // fread gives the number of bytes it got, so a short last block is appended at its true length
    // and the buffer needs no terminator. Output of 5000 bytes, for example, comes as 4096 and
    // then 904. The next call returns 0, which ends the loop at end of file.
    while (std::size_t n = fread(buf, 1, sizeof buf, p))
        out.append(buf, n);
    // Comes after the pipe has been drained, because pclose waits for the command to end, and
    // closing earlier would cut off a command still writing. The value is the raw wait status, not
    // an exit code: on Linux an exit of 1 reads as 256. Callers may compare it with 0 but not with
    // a particular exit code.
    code = pclose(p);
    return out;
}

// Maps a table's name to the base name of its data file, using the list the generated Tables class
// gives. The two names are separate fields there, so the test looks the file up instead of
// deriving it from the table name. The result carries no extension; the caller adds ".bytes".
std::string FileOf(const std::string &table) {
    // A linear scan that stops at the first entry whose name matches exactly, case included. The
    // left side is a std::string, so the comparison is of characters even if the entry holds a
    // plain pointer.
    for (const auto &f : cfg::Tables::Files())
        if (table == f.table)
            return f.file;
    // An unlisted table gives an empty name, so the caller's path would end in a file called just
    // ".bytes". A case for a new table therefore needs that table in the generated list first.
    return {};
}

// One table's content and the exact text it must come back as. To add a case, write the content in
// json and one string in rows for each line the dump should print; the loop in the test needs no
// change.
struct Case {
    // Used three times under the same spelling: as the name of the content file, as the key for
    // FileOf, and as the argument that tells the dump tool which table it is reading. A typo here
    // therefore breaks the run before any text is compared.
    const char *table;
    // The content as the writer reads it. The raw string pieces are joined by the compiler with
    // nothing in between, so a break may fall inside a word: a piece ending in "Anim and one
    // starting with Name" give the key "AnimName". Do not add spaces or line ends at a break. Most
    // tables are an array of rows; TbCardCollectionConfig and TbGlobalAnimConfig are a single
    // object instead, and each expects one line. In a family value, $type picks the kind and the
    // other keys fill its fields.
    const char *json;
    // One string per printed line, in content order and without the line end. A record opens with
    // "{ " and puts a comma after every field, a map puts one after every entry, and a list puts
    // commas only between items: { Id:1,}, {101:SimpleRoom,102:Level2RoomA,} and [1,2]. Field
    // names follow the row type, not the content, so "Id" in TbDevZone prints as id. An optional
    // left out prints its name and nothing after the colon, just as an empty string does. The kind
    // of a family value is not printed, so one with no fields is only { }.
    std::vector<std::string> rows;
};

// Cases are picked for the shapes they carry. TbActorAnim gives flags once by name and once as the
// number 6, while TbActorAnimLibrary shows 0 printing as None. TbGameUIHint has a family as the
// row itself, not as a field. TbGameGoodsContent has an optional family value present in one row
// and absent in the next. A cash amount of 5000000000 does not fit in 32 bits, so a narrowed field
// would show up as a different number. An empty Reward object still prints both of its optional
// fields, unlike an absent Reward, which would print nothing after the colon.
const Case kCases[] = {
    {"TbActorAnim",
     R"json([{"Name":"Wave","AnimName":"wave","ConflictTagFlags":"Eat","TargetMoveSpeed":1.5,"EffectList":[")json"
     R"json(Hearts","Zzz"],"Emoji":"Happy"},{"Name":"Nap","AnimName":"nap","ConflictTagFlags":6,"EffectList")json"
     R"json(:[],"TextBubble":"Bubble_Sign"}])json",
     {"{ Name:Wave,AnimName:wave,ConflictTagFlags:Eat,TargetMoveSpeed:1.5,EffectList:[Hearts,Zzz],Emoji:Hap"
      "py,TextBubble:,}",
      "{ Name:Nap,AnimName:nap,ConflictTagFlags:6,TargetMoveSpeed:,EffectList:[],Emoji:,TextBubble:Bubble_S"
      "ign,}"}},
    {"TbActorAnimLibrary",
     R"json([{"Id":3,"ActorAnimGroupMap":{"Idle":{"Type":{"$type":"ActorAnimGroup_Random","AnimList":[{"Anim)json"
     R"json(Name":"Idle","Weight":2}],"MinInterval":1.5,"MaxInterval":3},"InteractionPointEnvAnimFlags":0},")json"
     R"json(Eat":{"Type":{"$type":"ActorAnimGroup_Sequence","AnimList":["Cook","Eat"]},"InteractionPointEnvA)json"
     R"json(nimFlags":"Cook"},"Once":{"Type":{"$type":"ActorAnimGroup_RandomOnce","AnimList":[]},"Interactio)json"
     R"json(nPointEnvAnimFlags":0},"Many":{"Type":{"$type":"ActorAnimGroup_RandomMulti","AnimList":[],"Count)json"
     R"json(":2},"InteractionPointEnvAnimFlags":0}},"ContinuousEffectList":[{"AnimTagFlags":"RoomBubble","Ef)json"
     R"json(fectName":"Sweat"}]}])json",
     // the map keeps the content's order, not the keys' order
     {"{ Id:3,ActorAnimGroupMap:{Idle:{ Type:{ AnimList:[{ AnimName:Idle,Weight:2,}],MinInterval:1.5,MaxIn"
      "terval:3,},InteractionPointEnvAnimFlags:None,},Eat:{ Type:{ AnimList:[Cook,Eat],},InteractionPointEn"
      "vAnimFlags:Cook,},Once:{ Type:{ AnimList:[],},InteractionPointEnvAnimFlags:None,},Many:{ Type:{ AnimL"
      "ist:[],Count:2,},InteractionPointEnvAnimFlags:None,},},ContinuousEffectList:[{ AnimTagFlags:RoomBubb"
      "le,EffectName:Sweat,}],}"}},
    {"TbDevZone",
     R"json([{"Id":7,"Level":101,"Type":"Gym","MiniSignFacilityReq":[{"Type":"Bed","Level":2}],"IsCommon":tr)json"
     R"json(ue,"GarbageEvent":false,"IsLogic":false,"IdtName":"n","MiniSignScoreReq":0,"IdtDescription":"d",)json"
     R"json("TroubleIds":[1],"InitBuilt":false,"FrameValue":3,"ActiveDependent":[],"SwitchGroup":2,"DevzoneU)json"
     R"json(iPropertyList":["Tip","CashBuff"],"SimobjectUiPropertyList":[],"IconPath":"i","ThumbnailPath":"t)json"
     R"json(","TitleIconPath":"ti","IncomeDescriptionIdt":"x"}])json",
     {"{ id:7,level:101,type:Gym,MiniSignFacilityReq:[{ type:Bed,level:2,}],isCommon:true,GarbageEvent:fals"
      "e,IsLogic:false,idtName:n,miniSignScoreReq:0,idtDescription:d,TroubleIds:[1],initBuilt:false,frameVa"
      "lue:3,activeDependent:[],switchGroup:2,switchNumber:,devzoneUiPropertyList:[Tip,CashBuff],simobjectU"
      "iPropertyList:[],iconPath:i,thumbnailPath:t,titleIconPath:ti,orderInDataStatisticsPage:,incomeDescri"
      "ptionIdt:x,}"}},
    {"TbDevZoneUpgrade",
     R"json([{"Id":7,"LevelData":[{"Level":1,"UpgradeTime":30,"UpgradeCost":[{"Type":"Cash","Num":5000000000)json"
     R"json(},{"Type":"Contract","Num":-2}],"UnlockConditions":[{"$type":"Condition_PlayerIsPurchase","Playe)json"
     R"json(rIsPurchase":true},{"$type":"Condition_TutorialEnd","TutorialId":"G1"},{"$type":"Condition_Finis)json"
     R"json(hZevedizAdozTask"}],"ConsumeList":[{"$type":"ConsumeInfo_Power","Value":300}],"BuffList":[{"$type")json"
     R"json(:"BuffInfo_InteractionTime","Value":0.25},{"$type":"BuffInfo_WealthValue","Value":-9},{"$type")json"
     // a row's lone number in its two-, three- and five-byte forms
     R"json(:"BuffInfo_Tip","Value":70000}]}]}])json",
     {"{ id:7,levelData:[{ level:1,upgradeTime:30,upgradeCost:[{ type:Cash,num:5000000000,},{ type:Contract"
      ",num:-2,}],unlockConditions:[{ PlayerIsPurchase:true,},{ TutorialId:G1,},{ }],consumeList:[{ value:3"
      "00,}],buffList:[{ value:0.25,},{ value:-9,},{ value:70000,}],}],}"}},
    {"TbRentTypeInfo",
     R"json([{"RentType":"BasicRent","NameIdt":"n","FreshTenantNumMin":1,"FreshTenantNumMax":2,"RefreshCd":5)json"
     R"json(,"PostAdsUIAnimeTime":3,"SpecialTenantWeight":0,"IconPath":"i","FrameLevelWeightData":[{"Refresh)json"
     R"json(Weight":[{"TenantQuality":"D","Weight":70},{"TenantQuality":"SSS","Weight":1}],"SpecialTenantRef)json"
     R"json(reshWeight":[],"FrameLevelMin":0,"FrameLevelMax":9,"UnderLevelBonus":2}]},{"RentType":"AdvancedR)json"
     R"json(ent","NameIdt":"m","Cost":{"Type":"Diamond","Num":30},"FreshTenantNumMin":3,"FreshTenantNumMax":)json"
     R"json(3,"RefreshCd":60,"PostAdsUIAnimeTime":5,"SpecialTenantWeight":20,"IconPath":"j","FrameLevelWeigh)json"
     R"json(tData":[]}])json",
     {"{ RentType:BasicRent,NameIdt:n,Cost:,FreshTenantNumMin:1,FreshTenantNumMax:2,RefreshCd:5,PostAdsUIAn"
      "imeTime:3,SpecialTenantWeight:0,iconPath:i,FrameLevelWeightData:[{ RefreshWeight:[{ TenantQuality:D,"
      "Weight:70,},{ TenantQuality:SSS,Weight:1,}],SpecialTenantRefreshWeight:[],FrameLevelMin:0,FrameLevel"
      "Max:9,UnderLevelBonus:2,}],}",
      "{ RentType:AdvancedRent,NameIdt:m,Cost:{ type:Diamond,num:30,},FreshTenantNumMin:3,FreshTenantNumMax"
      ":3,RefreshCd:60,PostAdsUIAnimeTime:5,SpecialTenantWeight:20,iconPath:j,FrameLevelWeightData:[],}"}},
    {"TbTenantsData",
     R"json([{"Id":4,"NameIdt":"n","JobId":1,"ShortDescIdt":"s","DescIdt":"d","TenantQuality":"SS","StoryLis)json"
     R"json(t":[1,2],"UnlockConditions":[{"$type":"Condition_ApartmentStarLevel","LevelId":101,"StarLevel":2)json"
     R"json(}],"IconPath":"p","IsSpacialTenant":true,"Ai":1,"TenantPersonalityId":1,"SignRoomRequire":{"101")json"
     R"json(:"SimpleRoom","102":"Level2RoomA"},"SignLevelRequire":101,"SignRequire":[{"Type":"FinancialRepor)json"
     R"json(t","Level":1}],"SigningFee":{"Type":"Cash","Num":50},"ContinueSigningFee":{"Type":"Cash","Num":3)json"
     R"json(0}}])json",
     {"{ id:4,NameIdt:n,JobId:1,ShortDescIdt:s,DescIdt:d,TenantQuality:SS,StoryList:[1,2],UnlockConditions:"
      "[{ LevelId:101,StarLevel:2,}],iconPath:p,IsSpacialTenant:true,Ai:1,TenantPersonalityId:1,SignRoomReq"
      "uire:{101:SimpleRoom,102:Level2RoomA,},SignLevelRequire:101,SignRequire:[{ type:FinancialReport,leve"
      "l:1,}],SigningFee:{ type:Cash,num:50,},ContinueSigningFee:{ type:Cash,num:30,},}"}},
    {"TbGameGoods",
     R"json([{"Id":5,"NameIdt":"n","SameTypeGIftId":[5],"CombinedGiftAssociatedList":[],"Quantity":-1,"Reple)json"
     R"json(nishType":"Everyday","GoodsContentList":[1],"GiftContent":2,"PaymentType":"IAP","NeedOpenSecondP)json"
     R"json(anel":false,"IAPId":"Pass_Premium_0","NeedUnlcok":false,"UnlockConditions":[],"UnlockDuration":6)json"
     R"json(0,"NeedExternalDisplay":false,"ExternalDisplayTriggerCondition":[],"ExternalDisplayPrefab":"","N)json"
     R"json(eedPackPush":true,"PushPriority":1,"PresetPushTiming":[{"$type":"ShopPackPushTiming_PetFirstGach)json"
     R"json(a"},{"$type":"ShopPackPushTiming_OnLineTimeCount","OnLineTimeCount":30},{"$type":"ShopPackPushTi)json"
     R"json(ming_GuideEndEvent","GuideEndEventId":"End1"}],"PushTimes":2,"PushTimesRecoveryType":0,"PushCool)json"
     R"json(Down":10}])json",
     {"{ Id:5,NameIdt:n,SameTypeGIftId:[5],CombinedGiftAssociatedList:[],Quantity:-1,ReplenishType:Everyday"
      ",GoodsContentList:[1],FirstPurchaseGiftContent:,GiftContent:2,PaymentType:IAP,NeedOpenSecondPanel:fa"
      "lse,ExchangeCost:,IAPId:Pass_Premium_0,NeedUnlcok:false,UnlockConditions:[],UnlockDuration:60,NeedEx"
      "ternalDisplay:false,ExternalDisplayTriggerCondition:[],ExternalDisplayPrefab:,NeedPackPush:true,Push"
      "Priority:1,PresetPushTiming:[{ },{ OnLineTimeCount:30,},{ GuideEndEventId:End1,}],PushTimes:2,PushTi"
      "mesRecoveryType:0,PushCoolDown:10,}"}},
    {"TbGameGoodsContent",
     R"json([{"Id":1,"CurrencyContent":[],"GameItemContent":[{"$type":"GameItemDynamicCash","RewardMinutes":)json"
     R"json(7.5},{"$type":"GameItemPetGacha","PetGachaType":"AdUnboxing"},{"$type":"GameItemNoAd"}],"UsePrio)json"
     R"json(rityCondition":{"$type":"Condition_HomeDevZoneLevel","Id":1,"Level":2},"Priority":4},{"Id":2,"Cu)json"
     R"json(rrencyContent":[{"Type":"Tin","Num":3}],"GameItemContent":[],"Priority":0}])json",
     {"{ Id:1,CurrencyContent:[],GameItemContent:[{ RewardMinutes:7.5,},{ PetGachaType:AdUnboxing,},{ }],Us"
      "ePriorityCondition:{ Id:1,Level:2,},Priority:4,}",
      "{ Id:2,CurrencyContent:[{ type:Tin,num:3,}],GameItemContent:[],UsePriorityCondition:,Priority:0,}"}},
    {"TbShopPageCategory",
     R"json([{"Id":1,"CategoryNameIdt":"a","CategoryContentIdt":"b","Priority":2,"TabColor":[1,2,3],"Assembl)json"
     R"json(eTemplate":{"$type":"CategoryAssembleTemplate_Diamond","HeadAreaUIContainerList":[3],"DiamondAre)json"
     R"json(aUIContainerList":[1,11]}},{"Id":2,"CategoryNameIdt":"c","CategoryContentIdt":"d","Priority":1,")json"
     R"json(TabColor":[],"AssembleTemplate":{"$type":"CategoryAssembleTemplate_Pet"}}])json",
     {"{ Id:1,CategoryNameIdt:a,CategoryContentIdt:b,Priority:2,TabColor:[1,2,3],AssembleTemplate:{ HeadAre"
      "aUIContainerList:[3],DiamondAreaUIContainerList:[1,11],},}",
      "{ Id:2,CategoryNameIdt:c,CategoryContentIdt:d,Priority:1,TabColor:[],AssembleTemplate:{ },}"}},
    {"TbPhoneChatDialogueData",
     R"json([{"Id":3,"UnlockCondition":[{"$type":"LevelUnlock","Level":102},{"$type":"PlayerLevelReach","Lev)json"
     R"json(el":4}],"ContentData":[{"$type":"PhoneChatContent_PlayerOption","Id":1,"ShowWhenOption":0,"Optio)json"
     R"json(ns":[1,2]},{"$type":"PhoneChatContent_Task","Id":2,"ShowWhenOption":1,"TaskType":"CashClaim","Ta)json"
     R"json(skBelong":"System","TaskTarget":500,"TaskTarget2":0,"Reward":{"GameCurrencyReward":{"Type":"Cash)json"
     R"json(","Num":9}}}],"OptionData":[{"Id":1,"TitleIdt":"t","DesIdt":"","ImagePath":"p"}]}])json",
     {"{ id:3,UnlockCondition:[{ Level:102,},{ Level:4,}],ContentData:[{ id:1,ShowWhenOption:0,Options:[1,2"
      "],},{ id:2,ShowWhenOption:1,TaskType:CashClaim,TaskBelong:System,TaskTarget:500,TaskTarget2:0,Reward"
      ":{ GameCurrencyReward:{ type:Cash,num:9,},GameItemReward:,},}],OptionData:[{ id:1,TitleIdt:t,DesIdt:"
      ",ImagePath:p,}],}"}},
    {"TbGameUIHint",
     R"json([{"$type":"PermanentHint","Id":1},{"$type":"OneTimeHint","Id":2,"HintIdt":"h","CoolDownSeconds":)json"
     R"json(60},{"$type":"OneTimeHint","Id":3,"HintIdt":"k"}])json",
     {"{ Id:1,}", "{ Id:2,HintIdt:h,CoolDownSeconds:60,}", "{ Id:3,HintIdt:k,CoolDownSeconds:,}"}},
    {"TbPetLevelUpInfo",
     R"json([{"Id":1,"LevelData":[{"Level":2,"UpgradeCost":[{"Type":"Tin","Num":5},{"Type":"SelfPieces","Num)json"
     R"json(":2}],"IncomeBuff":0.5,"LikabilityBuff":0.25,"Health":100,"SickProbability":0.125}]}])json",
     {"{ id:1,LevelData:[{ level:2,upgradeCost:[{ type:Tin,num:5,},{ type:SelfPieces,num:2,}],incomeBuff:0."
      "5,likabilityBuff:0.25,health:100,SickProbability:0.125,}],}"}},
    {"TbCardCollectionConfig",
     R"json({"UnlockLevel":7,"DailyFreeAdCardPackCount":2,"CommonPathPrefix":"c/","MoveCardIconPathPrefix":")json"
     R"json(m/","CardPackInfo":{"2":{"ID":2,"RequireCurrency":{"Type":"CardPackRare","Num":1},"CardPackTheme)json"
     R"json(ID":1,"CardPackType":"Rare","NameIDT":"n","IconPath":"i","CardCount":4,"ProbabilityMap":{"1":{"C)json"
     R"json(ardStar":1,"CardWeight":60}},"GuaranteeProbabilityMap":{},"CardPackGuaranteeInfo":[{"CardStar":3)json"
     R"json(,"CardCount":1}]}},"CardQualityInfo":[]})json",
     {"{ UnlockLevel:7,DailyFreeAdCardPackCount:2,CommonPathPrefix:c/,MoveCardIconPathPrefix:m/,CardPackInf"
      "o:{2:{ ID:2,RequireCurrency:{ type:CardPackRare,num:1,},CardPackThemeID:1,CardPackType:Rare,NameIDT:"
      "n,IconPath:i,CardCount:4,ProbabilityMap:{1:{ CardStar:1,CardWeight:60,},},GuaranteeProbabilityMap:{}"
      ",CardPackGuaranteeInfo:[{ CardStar:3,CardCount:1,}],},},CardQualityInfo:[],}"}},
    {"TbAiSchedule",
     R"json([{"Id":1,"ScheduleBlockList":[{"TriggerTime":{"Hour":7,"Minute":30},"BlockSelectType":{"$type":")json"
     R"json(AiScheduleBlockSelectType_RandomWeight","BehaviorList":[{"BehaviorId":"TenantDaily","Weight":3}])json"
     R"json(}}]}])json",
     {"{ Id:1,ScheduleBlockList:[{ TriggerTime:{ Hour:7,Minute:30,},BlockSelectType:{ BehaviorList:[{ Behav"
      "iorId:TenantDaily,Weight:3,}],},}],}"}},
    {"TbGameHelpInfo",
     R"json([{"Id":1,"GameHelpUnlockType":[{"$type":"DevZoneBuilt","DevZoneId":1006},{"$type":"LuckDropOpene)json"
     R"json(d"},{"$type":"TutorialComplete","TutorialId":"G2"}],"Reward":{}}])json",
     {"{ id:1,GameHelpUnlockType:[{ DevZoneId:1006,},{ },{ TutorialId:G2,}],Reward:{ GameCurrencyReward:,Ga"
      "meItemReward:,},}"}},
    {"TbLevelTaskData",
     R"json([{"LevelId":101,"SlotTasksData":[{"SlotIndex":1,"TasksData":[{"TaskId":1,"Purpose":"UpgradeArea")json"
     R"json(,"DevZoneId":1001,"FacilityType":"Bed","IntParameterList":[2],"Reward":{},"HasDoubleReward":fals)json"
     R"json(e,"DoubleReward":{"Type":"Cash","Num":0},"BriefDescIDT":"b","DescIDT":"d"}]}]}])json",
     {"{ LevelId:101,SlotTasksData:[{ SlotIndex:1,TasksData:[{ TaskId:1,Purpose:UpgradeArea,DevZoneId:1001,"
      "FacilityType:Bed,FacilityId:,IntParameterList:[2],Reward:{ GameCurrencyReward:,GameItemReward:,},Has"
      "DoubleReward:false,DoubleReward:{ type:Cash,num:0,},BriefDescIDT:b,DescIDT:d,IsShowFinger:,}],}],}"}},
    {"TbHomeCarData",
     R"json([{"VehicleId":1,"ShopId":1,"Name":"n","Desc":"d","Quality":"Treasure","PriceCash":0.1,"PriceGem")json"
     R"json(:300,"CanSale":true,"SaleProportion":0.5,"WealthBonus":9,"IconPath":"i","BrandPath":"b","PrefabP)json"
     R"json(ath":"p"}])json",
     {"{ vehicleId:1,shopId:1,name:n,desc:d,quality:Treasure,priceCash:0.1,priceGem:300,canSale:true,salePr"
      "oportion:0.5,wealthBonus:9,iconPath:i,brandPath:b,prefabPath:p,}"}},
    {"TbGlobalAnimConfig",
     R"json({"DefaultIdleAnimGroup":"Idle","DefaultWalkAnimGroup":"Walk","DefaultRunAnimGroup":"Run","Defaul)json"
     R"json(tPetIdleAnimGroup":"","DefaultPetWalkAnimGroup":"","DefaultPetRunAnimGroup":"","EffectPrefabPath)json"
     R"json(Prefix":"fx/","BubbleIconPathPrefix":"b/"})json",
     {"{ DefaultIdleAnimGroup:Idle,DefaultWalkAnimGroup:Walk,DefaultRunAnimGroup:Run,DefaultPetIdleAnimGrou"
      "p:,DefaultPetWalkAnimGroup:,DefaultPetRunAnimGroup:,EffectPrefabPathPrefix:fx/,BubbleIconPathPrefix:"
      "b/,}"}},
    {"TbEmployeeBuff",
     R"json([{"Id":1,"Desc":"d","TipsDesc":"t","IconPath":"i","TipsIconPath":"ti","ConvertGems":50,"BuffType)json"
     R"json(":"OfflineMaxTime","BuffValue":7200},{"Id":2,"Desc":"e","TipsDesc":"u","IconPath":"j","TipsIconP)json"
     R"json(ath":"tj","BuffType":"SimRevenue","BuffValue":0.2}])json",
     {"{ id:1,desc:d,TipsDesc:t,iconPath:i,tipsIconPath:ti,ConvertGems:50,buffType:OfflineMaxTime,buffValue"
      ":7200,}",
      "{ id:2,desc:e,TipsDesc:u,iconPath:j,tipsIconPath:tj,ConvertGems:,buffType:SimRevenue,buffValue:0.2,}"}},
    {"TbBattlePass",
     R"json([{"Id":1,"PremiumGradeGoodsItemId":4,"LevelsData":[{"ExpNeeded":10,"DiamondNeeded":5,"IsSuperRew)json"
     R"json(ard":true,"IsJumpPoster":false,"FreeReward":{"GameCurrencyReward":{"Type":"Cash","Num":200}},"Pr)json"
     R"json(emiumReward":{"GameItemReward":{"$type":"GameItemPet","PetId":2}}}]}])json",
     {"{ Id:1,PremiumGradeGoodsItemId:4,LevelsData:[{ ExpNeeded:10,DiamondNeeded:5,isSuperReward:true,isJum"
      "pPoster:false,FreeReward:{ GameCurrencyReward:{ type:Cash,num:200,},GameItemReward:,},PremiumReward:"
      "{ GameCurrencyReward:,GameItemReward:{ PetId:2,},},}],}"}},
    {"TbMothSignIn",
     R"json([{"Id":1,"IAPID":7,"PeriodData":[{"IsSuperReward":true,"ItemId":7,"FreeReward":{},"IAAReward":{})json"
     R"json(,"IAPReward":{"GameItemReward":{"$type":"GameItemLuckDrop","LuckDropType":"FourStarBox","Count":)json"
     R"json(1}}}]}])json",
     {"{ Id:1,IAPID:7,PeriodData:[{ isSuperReward:true,ItemId:7,FreeReward:{ GameCurrencyReward:,GameItemRe"
      "ward:,},IAAReward:{ GameCurrencyReward:,GameItemReward:,},IAPReward:{ GameCurrencyReward:,GameItemRe"
      "ward:{ LuckDropType:FourStarBox,Count:1,},},}],}"}},
    {"TbLuckDropRewardPoolConfig",
     R"json([{"Id":1,"PoolID":1,"RewardInfo":{"GameItemReward":{"$type":"GameItemTenantExp","RewardMinutes":)json"
     R"json(10}},"UnlockConditions":[{"$type":"Condition_PlayerLoginDay","PlayerLoginDay":2}],"Weight":10,"S)json"
     R"json(uperreward":true}])json",
     {"{ Id:1,PoolID:1,RewardInfo:{ GameCurrencyReward:,GameItemReward:{ RewardMinutes:10,},},unlockConditi"
      "ons:[{ PlayerLoginDay:2,}],Weight:10,Superreward:true,}"}},
    {"TbTextBubbleFacilityIdtInfo",
     R"json([{"Type":"Kitchen","Idt":[{"Idt":"k","Image":"Bubble_Plain","Weight":1}]}])json",
     {"{ type:Kitchen,idt:[{ Idt:k,Image:Bubble_Plain,Weight:1,}],}"}},
    {"TbWealthRankDetailInfo",
     R"json([{"Id":1,"RankBelong":1,"RankNum":1,"NpcId":1,"Wealth":5000000000,"Reward":30}])json",
     {"{ id:1,rankBelong:1,rankNum:1,npcId:1,wealth:5000000000,reward:30,}"}},
    {"TbTenantFixedPoolData",
     R"json([{"LevelId":101,"FixedPoolList":[{"Id":1,"TenantId":1}]}])json",
     {"{ levelId:101,FixedPoolList:[{ Id:1,TenantId:1,}],}"}},
    {"TbTenantLevelGridData",
     R"json([{"CountryId":1,"LevelGridData":[{"Id":5,"PreviewConditions":[{"$type":"Condition_InWhatLevel",")json"
     R"json(LevelId":101}],"UnlockConditions":[{"$type":"Condition_GoodsItemSoldOut","GoodsItemId":3}],"Unlo)json"
     R"json(ckCurrencyNum":[{"Type":"Cash","Num":1000}],"InitUnlock":false}]}])json",
     {"{ CountryId:1,LevelGridData:[{ id:5,PreviewConditions:[{ LevelId:101,}],UnlockConditions:[{ GoodsIte"
      "mId:3,}],UnlockCurrencyNum:[{ type:Cash,num:1000,}],InitUnlock:false,}],}"}},
    {"TbGameManagerBuffSheet",
     R"json([{"ID":1,"Idt":"c","BuffList":["RoomUpgradeCost","IntimacyAdMultiplier"]}])json",
     {"{ ID:1,idt:c,buffList:[RoomUpgradeCost,IntimacyAdMultiplier],}"}},
    {"TbInvestmentBuild",
     R"json([{"Id":1,"BuildNameIDT":"n","BuildDescIDT":"d","BuildIconPath":"i","UnlockLevel":5,"BuildType":")json"
     R"json(Cash","UnlockInfo":[{"UnlockType":"Ad","SkinId":1,"SkinNameIDT":"s","SkinIconPath":"p","SkinMapI)json"
     R"json(conPath":"m","UnlockRequire":{"CurrencyType":"Cash","CurrencyValue":"2000"}}],"LevelData":[{"Bui)json"
     R"json(ldLevel":1,"UpgradeCost":{"CurrencyType":"Cash","CurrencyValue":"x"},"Parameter1":0.5,"Parameter)json"
     R"json(2":60,"StorageLimit":500,"TotalSpawnLimit":-1}]}])json",
     {"{ Id:1,BuildNameIDT:n,BuildDescIDT:d,BuildIconPath:i,UnlockLevel:5,BuildType:Cash,UnlockInfo:[{ Unlo"
      "ckType:Ad,SkinId:1,SkinNameIDT:s,SkinIconPath:p,SkinMapIconPath:m,UnlockRequire:{ CurrencyType:Cash,"
      "CurrencyValue:2000,},}],LevelData:[{ BuildLevel:1,UpgradeCost:{ CurrencyType:Cash,CurrencyValue:x,},"
      "Parameter1:0.5,Parameter2:60,StorageLimit:500,TotalSpawnLimit:-1,}],}"}},
    {"TbTenantStoryData",
     R"json([{"StoryId":1,"StoryUnlockLevel":2,"TitleIdt":"t","CheaperIdt":"c","ContentIdt":"x","IsTiggerStr)json"
     R"json(oy":true,"StorySegments":[{"Id":1,"ContentIdt":"l","TenantId":1,"SayingTarget":"Self"}],"DialogR)json"
     R"json(eward":[],"WatchReward":{"GameCurrencyReward":{"Type":"Cash","Num":300}}}])json",
     {"{ StoryId:1,StoryUnlockLevel:2,TitleIdt:t,CheaperIdt:c,ContentIdt:x,IsTiggerStroy:true,StorySegments"
      ":[{ Id:1,ContentIdt:l,TenantId:1,SayingTarget:Self,}],DialogReward:[],WatchReward:{ GameCurrencyRewa"
      "rd:{ type:Cash,num:300,},GameItemReward:,},}"}},
};

TEST(RowRoundTrip, ContentComesBackAsItsTextForm) {
    // The process id keeps test processes running at the same time out of each other's files.
    // Within one process all cases share this path and run one after another.
    const fs::path dir = fs::temp_directory_path() / ("tablec-roundtrip-" + std::to_string(::getpid()));
    for (const Case &c : kCases) {
        // Without this the second case would find TbActorAnim.json beside its own
        // TbActorAnimLibrary.json, and the output of an earlier run could stand in for one that
        // was never written. Removing a path that does not exist is not an error, so the first
        // case needs no special treatment.
        fs::remove_all(dir);
        // Makes the parent as well, since it has just been removed. The out directory is not made
        // here; its path is only passed to tablec.
        fs::create_directories(dir / "content");
        // The stream has no name, so it is flushed and closed at the end of this statement. A
        // named stream would live until the end of the loop body, and tablec could then open a
        // file whose text was still in the buffer.
        std::ofstream(dir / "content" / (std::string(c.table) + ".json")) << c.json;
        // Shared by both runs below. Exec overwrites it each time, so each status has to be
        // checked before the next call.
        int code = 0;
        // The content directory holds a single table's file, and --partial goes with that. The
        // schema is the shared one from the build, not one made for the test, so a changed row
        // type can require new content or new expected text here.
        std::string out = Exec(TablecExe() + " --partial --schema " + CfgSchemaJson() + " --content " +
                                   (dir / "content").string() + " --out " + (dir / "out").string(),
                               code);
        // A hard assertion, since there is no point in dumping a table the writer refused. It
        // returns from the test at once: later cases do not run, and the closing remove_all is
        // skipped, so this case's files stay on disk. The table name in the message tells which
        // case it was, and out holds what tablec printed.
        ASSERT_EQ(code, 0) << c.table << ": " << out;
        // Replaces the writer's text, so from here on out holds the dump alone. For a table whose
        // listed file is x, the path is out/x.bytes under the test directory.
        out = Exec(TabledumpExe() + " " + (dir / "out" / (FileOf(c.table) + ".bytes")).string() + " " +
                       c.table,
                   code);
        // Checked before the text, so a reader that stopped halfway is reported with its own
        // message and not as a puzzling difference between two long strings.
        ASSERT_EQ(code, 0) << c.table << ": " << out;
        // Declared inside the loop so that every case starts from empty text.
        std::string expected;
        // Every row gets a line end, the last one included, so the dump must finish with one too.
        // TbActorAnim's two rows become two lines, with no blank line between or after them.
        for (const auto &row : c.rows)
            expected += row + "\n";
        // Compares the whole output at once, so a missing row, an extra row or two rows in the
        // wrong order fails just like a wrong value. Unlike the checks above it does not stop the
        // test: one run reports every table whose text differs, as long as both tools succeed.
        EXPECT_EQ(out, expected) << c.table;
    }
    // Removes what the last case left; the files of the earlier ones went at the top of each
    // round.
    fs::remove_all(dir);
}

} // namespace
