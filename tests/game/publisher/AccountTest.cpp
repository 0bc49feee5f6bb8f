/*
 * Runs login, login records, account binding and cloud saves against a loopback service, checking
 * both what the callbacks receive and what the service was sent. A test starts the client, logs in
 * where the call needs it, sends a request and waits until its Outcome is done. Faults are pushed
 * before the call whose reply they alter. The callbacks write into local Outcome and optional
 * objects, so these must stay alive until the wait has ended.
 */
#include "tests/game/publisher/PublisherFixture.h"

#include "game/publisher/DeviceInfo.h"
#include "game/publisher/TaviAccountBinding.h"
#include "game/publisher/TaviGameServerData.h"

using namespace TaviGameSDK_Core;
using namespace hh::testsupport;

class TaviAccount : public PublisherFixture {
protected:
    // Sends one record call and waits for its answer. The Outcome belongs to the caller, which can
    // then read the error. On failure the result is a default QVRecordResp, so an empty login_md5
    // alone does not tell a failed call from an empty record; look at o.ok for that.
    QVRecordResp record(const std::string& op, const std::string& md5, bool pay, Outcome& o) {
        std::optional<QVRecordResp> r;
        QVRecordParam p;
        p.operation_behavior = op;
        p.login_md5 = md5;
        p.is_pay = pay;
        p.success = o.success<QVRecordResp>(&r);
        p.fail = o.fail();
        TaviGame::ManageRecord(p);
        EXPECT_TRUE(waitFor([&] { return o.done; }));
        return r.value_or(QVRecordResp{});
    }
};

TEST_F(TaviAccount, DeviceLoginSendsDeviceFactsAndOpensTheGate) {
    startClient();
    auto r = login();
    auto device = DeviceInfo::getUid();
    EXPECT_EQ(r.uid, device);
    EXPECT_EQ(r.thirdId, "");
    EXPECT_EQ(r.userId, "user-1");
    EXPECT_EQ(r.token, "tok-user-1");
    EXPECT_EQ(r.curTime, 1767225600);
    EXPECT_TRUE(TaviGameServerLogin::isLogin());
    EXPECT_EQ(TaviGame::getUid(), device);
    auto sent = service.last("/api/v2.index/token").value();
    // Compared as whole text, so the order of the fields counts too, and "ua" has to be the
    // four-letter text "null" rather than a JSON null.
    EXPECT_EQ(sent.plainParams, "{\"uid\":\"" + device +
                                    "\",\"country_code\":\"US\",\"platform\":\"android\",\"ua\":\"null\",\"app_version\":\"1.4.2\","
                                    "\"os_version\":\"10\",\"sdk_version\":\"1.1.9\"}");

    // A failed later login keeps the user id but takes the uid it tried.
    service.pushFault({ServiceFault::BadSign});
    Outcome o;
    QVLoginParam p;
    p.uid = "other-device";
    p.success = o.success<QVLoginResp>();
    p.fail = o.fail();
    TaviGame::login(p);
    ASSERT_TRUE(waitFor([&] { return o.done; }));
    // The code -3 is the failed signature check, which shows that a reply came back and was
    // refused, as opposed to a connection that broke.
    EXPECT_EQ(o.error.errCode, "-3");
    EXPECT_EQ(TaviGameServerLogin::getLoginUserId(), "user-1");
    EXPECT_EQ(TaviGame::getUid(), "other-device");
}

TEST_F(TaviAccount, LoggedInGateAnswersBeforeAnythingIsSent) {
    startClient();
    // Sized up front because each fail() callback reports into its own element, and growing the
    // vector later would move the elements.
    std::vector<Outcome> o(4);
    QVRecordParam rec;
    rec.fail = o[0].fail();
    TaviGame::ManageRecord(rec);
    QVBindingUploadDataParam up;
    up.fail = o[1].fail();
    TaviBindingData::uploadData(up);
    QVBindingRequestDataParam down;
    down.fail = o[2].fail();
    TaviBindingData::requestData(down);
    QVBindingDeleteDataParam del;
    del.fail = o[3].fail();
    TaviBindingData::deleteData(del);
    // There is no wait before this loop: the four refusals must have arrived inside the calls
    // themselves, once each.
    for (auto& x : o) {
        EXPECT_EQ(x.calls, 1);
        EXPECT_EQ(x.error.errCode, "-2");
        EXPECT_EQ(x.error.errMsg, "user not login");
    }
    // Gives a request that slipped past the gate time to reach the service before the count is
    // taken.
    settle(50);
    EXPECT_EQ(service.seen().size(), 1u);   // the config call only
}

TEST_F(TaviAccount, LoginRecordIsWrittenAndRead) {
    startAndLogin();
    Outcome empty;
    // Read before anything is saved: a missing record is a successful answer with empty values,
    // not an error.
    auto none = record("take_record", "", false, empty);
    EXPECT_TRUE(empty.ok);
    EXPECT_EQ(none.login_md5, "");   // the service's "null"
    EXPECT_FALSE(none.is_pay);

    Outcome saved;
    auto echo = record("save_record", "md5-of-device", true, saved);
    EXPECT_TRUE(saved.ok);
    EXPECT_EQ(echo.operation_behavior, "save_record");
    EXPECT_EQ(echo.login_md5, "md5-of-device");
    EXPECT_TRUE(echo.is_pay);
    auto sent = service.last("/api/v2.Game/updateRecord").value();
    // The field is a bool in QVRecordParam but must travel as a number, true as 1. The type is
    // checked first so that a JSON true cannot pass for it.
    EXPECT_TRUE(sent.params["is_pay"].is_number());
    EXPECT_EQ(sent.params["is_pay"], 1);

    Outcome read;
    auto back = record("take_record", "", false, read);
    EXPECT_EQ(back.login_md5, "md5-of-device");
    EXPECT_TRUE(back.is_pay);
    // record() fills in three fields for a read as well, yet only two parameters may reach the
    // service.
    EXPECT_EQ(service.last("/api/v2.Game/getRecord").value().params.size(), 2u);
}

TEST_F(TaviAccount, RecordReaderRejectsEmptyAndNonJsonBodies) {
    startAndLogin();
    struct Case {
        ServiceFault fault;
        bool ok;
        const char* msg;
    };
    // The first two rows fail with the same code and are told apart by message. The third shows
    // that blanks ahead of valid JSON do not make a reply unreadable.
    const Case cases[] = {
        {{ServiceFault::EmptyBody}, false, "Response body is empty"},
        {{ServiceFault::NotJson, 0, "<html>" + std::string(300, 'x') + "</html>"}, false, "Invalid JSON response from server"},
        {{ServiceFault::LeadingBlanks}, true, nullptr},
    };
    for (const auto& c : cases) {
        service.pushFault(c.fault);
        h.log().clear();
        Outcome o;
        record("take_record", "", false, o);
        EXPECT_EQ(o.ok, c.ok);
        if (!c.ok) {
            EXPECT_EQ(o.error.errCode, "-400001");
            EXPECT_EQ(o.error.errMsg, c.msg);
        }
    }
    EXPECT_FALSE(h.log().contains("x</html>"));   // only the first 200 characters are logged
    service.pushFault({ServiceFault::NotJson, 0, "<html>" + std::string(300, 'x') + "</html>"});
    Outcome o;
    record("take_record", "", false, o);
    // The cut is at 200 characters: "<html>" takes 6, which leaves 194 of the 300 x's. In a build
    // without debug lines the condition is true without looking at the log.
    EXPECT_TRUE(!kTaviDebugBuild || h.log().contains("manageRecord: Invalid JSON format, starts with '<'. Response: <html>" + std::string(194, 'x')));
}

TEST_F(TaviAccount, DebugLinesShowALargeRecordReplyCut) {
    startAndLogin();
    // 21 characters before the padding and 2 after it make 200,023 bytes, the size the shortened
    // log line has to report.
    const std::string big = "{\"status\":200,\"pad\":\"" + std::string(200000, 'p') + "\"}";
    // The fault sends the given text as the body. Here that text is well-formed JSON, unlike in
    // the test above.
    service.pushFault({ServiceFault::NotJson, 0, big});
    h.log().clear();
    Outcome o;
    record("take_record", "", false, o);
    EXPECT_FALSE(o.ok);
    EXPECT_TRUE(h.log().contains("take_record success >>>>>> {\"status\":200,\"pad\":\"ppp"));
    EXPECT_TRUE(h.log().contains("... (" + std::to_string(big.size()) + " bytes)"));
    // The extra 200 bytes leave room for what a line adds around the cut body, such as its prefix
    // and the size note.
    for (const auto& line : h.log().lines()) EXPECT_LT(line.text.size(), kMaxLoggedBytes + 200);
}

TEST_F(TaviAccount, BindingIsQueriedMadeAndChanged) {
    startAndLogin();
    // Asks who holds a third-party account. value() throws when the query failed, so the test
    // stops there instead of comparing an empty reply.
    auto query = [&](const std::string& third) {
        Outcome o;
        std::optional<QVBindingQueryResp> r;
        QVBindingQueryParam p;
        p.uid = "device-a";
        p.third_id = third;
        p.query_type = "1";
        p.success = o.success<QVBindingQueryResp>(&r);
        p.fail = o.fail();
        TaviAccountBinding::bindQuery(p);
        EXPECT_TRUE(waitFor([&] { return o.done; }));
        return r.value();
    };
    // Makes a binding, or moves one when change is set. A fault, if given, is queued just before
    // the call so that this call's reply gets it. The Outcome is handed back only after the wait,
    // since the callbacks write to it.
    auto bind = [&](bool change, const std::string& uid, const std::string& third, ServiceFault* fault = nullptr) {
        if (fault) service.pushFault(*fault);
        Outcome o;
        QVBindingAccountParam p;
        p.uid = uid;
        p.thirdId = third;
        p.thirdType = std::string("1");
        p.success = o.success0();
        p.fail = o.fail();
        change ? TaviAccountBinding::bindChange(p) : TaviAccountBinding::bindOn(p);
        EXPECT_TRUE(waitFor([&] { return o.done; }));
        return o;
    };
    auto before = query("google-7");
    // An account nobody has bound is a normal answer: the uid that was asked about comes back and
    // the list is the text "[]".
    EXPECT_FALSE(before.isBind);
    EXPECT_EQ(before.uid, "device-a");
    EXPECT_EQ(before.bind_list, "[]");

    ServiceFault badSign{ServiceFault::BadSign};
    EXPECT_TRUE(bind(false, TaviGame::getUid(), "google-7", &badSign).ok);   // not signature-checked
    auto after = query("google-7");
    EXPECT_TRUE(after.isBind);
    EXPECT_EQ(after.userId, "user-1");
    EXPECT_EQ(after.thirdType, "1");
    EXPECT_EQ(after.bind_list, "[{\"third_id\":\"google-7\",\"third_type\":\"1\"}]");

    // The account already belongs to the first device, so a plain bind from device-b is refused
    // with the service's own code and message. Only bindChange may move it, and the query after it
    // must name device-b.
    auto again = bind(false, "device-b", "google-7");
    EXPECT_EQ(again.error.errCode, "4090");
    EXPECT_EQ(again.error.errMsg, "already bound");
    EXPECT_TRUE(bind(true, "device-b", "google-7").ok);
    EXPECT_EQ(query("google-7").uid, "device-b");
    EXPECT_EQ(service.last("/api/v2.Third/bind_change").value().plainParams,
              "{\"uid\":\"device-b\",\"third_id\":\"google-7\",\"third_type\":\"1\"}");
}

TEST_F(TaviAccount, CloudFileIsUploadedDownloadedAndDeleted) {
    startAndLogin();
    // Contains '/', '+' and '=', characters that escaping or Base64 handling could alter, so the
    // stored and downloaded text must match it exactly.
    const std::string payload = "U2F2ZSBieXRlcw==/+";
    Outcome up;
    std::optional<QVBingdingDataResp> upR;
    QVBindingUploadDataParam u;
    u.uid = TaviGame::getUid();
    u.userId = "user-1";
    u.gameData = payload;
    u.ver = "1767225600";
    u.success = up.success<QVBingdingDataResp>(&upR);
    u.fail = up.fail();
    TaviBindingData::uploadData(u);
    ASSERT_TRUE(waitFor([&] { return up.done; }));
    ASSERT_TRUE(upR) << up.error.errCode;
    // The upload's reply does not echo the data; the stored copy is checked on the service itself.
    EXPECT_EQ(upR->gameData, "");
    EXPECT_EQ(upR->ver, LoopbackService::kVersion);   // the app's own version, whatever was sent
    EXPECT_EQ(upR->lastTime, 1767225600);
    EXPECT_EQ(service.file("user-1"), payload);

    Outcome down;
    std::optional<QVBingdingDataResp> downR;
    QVBindingRequestDataParam d;
    d.uid = TaviGame::getUid();
    d.userId = "user-1";
    d.success = down.success<QVBingdingDataResp>(&downR);
    d.fail = down.fail();
    TaviBindingData::requestData(d);
    ASSERT_TRUE(waitFor([&] { return down.done; }));
    ASSERT_TRUE(downR);
    EXPECT_EQ(downR->gameData, payload);
    // On a download ver holds this number as text, while the upload's reply held the app version,
    // so the field cannot be compared between the two replies.
    EXPECT_EQ(downR->ver, "1767225600");
    EXPECT_EQ(downR->lastTime, 1767225600);

    Outcome del;
    std::optional<QVBingdingDataResp> delR;
    QVBindingDeleteDataParam x;
    x.uid = TaviGame::getUid();
    x.userId = "user-1";
    x.success = del.success<QVBingdingDataResp>(&delR);
    x.fail = del.fail();
    TaviBindingData::deleteData(x);
    ASSERT_TRUE(waitFor([&] { return del.done; }));
    ASSERT_TRUE(delR);
    EXPECT_EQ(delR->lastTime, 0);
    EXPECT_EQ(delR->gameData, "");
    // The reply alone does not prove the deletion, so the service's store is checked as well.
    EXPECT_FALSE(service.file("user-1"));

    Outcome gone;
    // Reuses the download request with new callbacks. The old ones report to an Outcome that is
    // already done, and a wait on that would return at once. Asking for a deleted file gives the
    // service's status 4041 as the error code.
    d.success = gone.success<QVBingdingDataResp>();
    d.fail = gone.fail();
    TaviBindingData::requestData(d);
    ASSERT_TRUE(waitFor([&] { return gone.done; }));
    EXPECT_EQ(gone.error.errCode, "4041");
}
