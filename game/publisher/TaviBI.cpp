/*
 * Reports ad and purchase revenue for the logged-in user. The event type picks the path and the
 * parameters, and sendSigned posts them; the outcome goes to the log and not to the caller.
 */
#include "game/publisher/TaviBI.h"

#include "game/publisher/TaviGame.h"
#include "game/publisher/TaviGameServerLogin.h"
#include "game/publisher/TaviLogUtil.h"
#include "game/publisher/TaviRequest.h"

namespace TaviGameSDK_Core {

void TaviBI::sendEvent(const QVBIParam& p) {
    if (!TaviGameServerLogin::isLogin()) {
        TaviLogUtil::logE("TaviBI", p.eventType + " sendEvent: user do not login");
        return;
    }
    TaviSignedCall call;
    call.method = p.eventType + " sendEvent";
    call.timeout = 5;
    call.params["uid"] = TaviGame::getUid();
    call.params["user_id"] = TaviGameServerLogin::getLoginUserId();
    // The same revenue field travels as ecpm for ads and as amount for purchases.
    if (p.eventType == "ads") {
        call.path = "/api/v2.user/ads";
        call.params["ecpm"] = p.revenue;
        call.params["adType"] = p.adType;
        call.params["countryCode"] = p.countryCode;
        call.params["networkName"] = p.networkName;
        call.params["adUnitId"] = p.adUnitId;
        call.params["adFormat"] = p.adFormat;
        call.params["placement"] = p.placement;
        call.params["networkPlacement"] = p.networkPlacement;
    } else if (p.eventType == "purchase") {
        call.path = "/api/v2.user/purchase";
        call.params["amount"] = p.revenue;
        call.params["third_userid"] = p.thirdUserId;
    } else {
        // An unknown event type ends here with nothing sent or logged, so a new type needs its own
        // branch with a path.
        return;
    }
    call.params["currency"] = "USD";
    call.failTag = "TaviBI " + p.eventType + " sendEvent fail";
    // The tag is built now and moved into the handler, which then needs nothing of p: "ads" logs
    // as "TaviBI ads sendEvent success".
    sendSigned(call, [tag = "TaviBI " + p.eventType + " sendEvent success"](const QVNetData& reply, const TaviRequestKeys&) {
        TaviLogUtil::logI(tag, reply.result);
    }, nullptr);
}

} // namespace TaviGameSDK_Core
