#include "net/THttpCli.h"

#include "net/EHttpException.h"
#include "net/TestClient.h"
#include "support/LoopbackServer.h"

#include <chrono>
#include <gtest/gtest.h>
#include <sstream>

using namespace std::chrono_literals;
using Server = LoopbackServer;
using State = THttpCli::THttpState;

namespace {

const std::string DefaultAccept = "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*\r\n";
using Client = TestClient;

}

TEST(THttpCli, HeadSendsTheRequestLinesAndReadsStatusAndFields)
{
    Server server({ Server::Answer("HTTP/1.1 200 OK\r\nContent-Length: 5120\r\n"
                                   "Content-Type: Text/HTML; charset=x\r\nServer: test\r\n\r\n") });
    Client client;
    client.http.Agent = "Tarvik 2.1";
    client.http.URL = server.Url("/dir/page.asp?x=1");

    EXPECT_EQ(client.Head(), 0);
    EXPECT_EQ(client.http.StatusCode(), 200);
    EXPECT_EQ(client.http.ReasonPhrase(), "OK");
    EXPECT_EQ(client.http.ContentLength(), 5120);
    EXPECT_EQ(client.http.ContentType(), "text/html; charset=x");
    EXPECT_EQ(client.http.DocName(), "page.asp");
    EXPECT_EQ(client.http.Location(), server.Url("/dir/page.asp?x=1"));
    EXPECT_EQ(Joined(client.http.RcvdHeader()),
        "HTTP/1.1 200 OK|Content-Length: 5120|Content-Type: Text/HTML; charset=x|Server: test|");
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0],
        "HEAD /dir/page.asp?x=1 HTTP/1.0\r\n" + DefaultAccept
            + "User-Agent: Tarvik 2.1\r\nHost: 127.0.0.1\r\n\r\n");
}

TEST(THttpCli, EveryOptionalRequestLineAppearsInItsPlace)
{
    Server server({ Server::Answer("HTTP/1.0 204 No Content\r\n\r\n") });
    Client client;
    client.http.URL = server.Url("");
    client.http.Sender = "me@example.org";
    client.http.Reference = "http://127.0.0.1/from.html";
    client.http.NoCache = true;
    client.http.ModifiedSince = 784111777; // Sun, 06 Nov 1994 08:49:37
    client.http.Username = "Aladdin";
    client.http.Password = "open sesame";
    client.http.Cookie = "a=1";
    client.http.ContentRangeBegin = "100";
    client.http.OnCommand = [](THttpCli&, std::string& line) {
        if (line.rfind("Cookie:", 0) == 0)
            line += "; b=2";
    };

    EXPECT_EQ(client.Get(), 0);
    EXPECT_EQ(client.http.DocName(), "document.htm");
    EXPECT_TRUE(client.http.ContentRangeBegin.empty()) << "a range is asked for once";
    EXPECT_EQ(server.Requests().at(0),
        "GET / HTTP/1.0\r\nFrom: me@example.org\r\n" + DefaultAccept
            + "Referer: http://127.0.0.1/from.html\r\nUser-Agent: Mozilla/3.0 (compatible)\r\n"
              "Host: 127.0.0.1\r\nPragma: no-cache\r\nIf-Modified-Since: Sun, 06 Nov 1994 08:49:37 GMT\r\n"
              "Authorization: Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ==\r\nCookie: a=1; b=2\r\nRange: "
              "bytes=100-\r\n\r\n");
}

TEST(THttpCli, PostSendsItsBodyWithItsLength)
{
    Server server({ Server::Answer("HTTP/1.0 200 OK\r\n\r\n") });
    Client client;
    std::istringstream form("name=value&x=" + std::string(20000, 'y'));
    client.http.URL = server.Url("/form");
    client.http.SendStream = &form;
    int sendEnds = 0;
    client.http.OnSendEnd = [&](THttpCli&) { ++sendEnds; };

    EXPECT_EQ(client.Run(&THttpCli::Post), 0);
    EXPECT_EQ(sendEnds, 1);
    EXPECT_EQ(server.Requests().at(0),
        "POST /form HTTP/1.0\r\n" + DefaultAccept
            + "Content-Type: application/x-www-form-urlencoded\r\nUser-Agent: Mozilla/3.0 (compatible)\r\n"
              "Host: 127.0.0.1\r\nContent-Length: 20013\r\n\r\n"
            + form.str());
}

TEST(THttpCli, ABodyWithoutLengthEndsWhenTheServerCloses)
{
    Server server({ { Server::Send("HTTP/1.0 200 OK\r\nConte"), Server::Pause(20ms),
        Server::Send("nt-Type: text/html\r\n\r\n<p>hel"), Server::Pause(20ms), Server::Send("lo</p>\r\n"),
        Server::Close() } });
    Client client;
    client.http.URL = server.Url("/dir/");
    std::vector<std::string> events;
    client.http.OnHeaderEnd = [&](THttpCli&) { events.push_back("HeaderEnd"); };
    client.http.OnDocBegin = [&](THttpCli&) { events.push_back("DocBegin"); };
    client.http.OnDocEnd = [&](THttpCli&) { events.push_back("DocEnd"); };
    client.http.OnRequestDone = [&](THttpCli&, THttpCli::THttpRequest, int error) {
        events.push_back("RequestDone " + std::to_string(error));
    };

    EXPECT_EQ(client.Get(), 0);
    client.queue.ProcessMessages();
    EXPECT_EQ(client.body.str(), "<p>hello</p>\r\n");
    EXPECT_EQ(client.http.ContentLength(), -1);
    EXPECT_EQ(client.http.RcvdCount(), 14u);
    EXPECT_EQ(client.http.DocName(), "dir");
    EXPECT_EQ(Joined(events), "HeaderEnd|DocBegin|DocEnd|RequestDone 0|");
}

TEST(THttpCli, StatesFollowTheRequestInOrder)
{
    Server server({ Server::Answer("HTTP/1.0 200 OK\r\n\r\nx") });
    Client client(Names { { "site.test", "127.0.0.1" } });
    client.http.URL = "http://site.test:" + std::to_string(server.Port()) + "/";
    std::vector<std::string> states;
    client.http.OnStateChange = [&](THttpCli& http) { states.push_back(std::to_string(int(http.State()))); };

    EXPECT_EQ(client.Get(), 0);
    // NotConnected, DnsLookup, DnsLookupDone, Connected, WaitingHeader, WaitingBody, Ready.
    EXPECT_EQ(Joined(states), "1|3|4|2|5|6|0|");
    EXPECT_NE(server.Requests().at(0).find("Host: site.test\r\n"), std::string::npos);
}

TEST(THttpCli, AnErrorStatusRaisesWithTheServersReasonAndKeepsTheLinesAlreadyRead)
{
    Server server({ Server::Answer("HTTP/1.0 404 Not Found\r\nServer: test\r\nContent-Type: text/html\r\n\r\n"
                                   "<html>missing</html>") });
    Client client;
    client.http.URL = server.Url("/missing.html");

    EXPECT_EQ(client.Head(), 404);
    EXPECT_EQ(client.raisedMessage, "Not Found");
    EXPECT_EQ(client.http.ReasonPhrase(), "Not Found");
    EXPECT_EQ(
        Joined(client.http.RcvdHeader()), "HTTP/1.0 404 Not Found|Server: test|Content-Type: text/html|");
    EXPECT_EQ(client.body.str(), "") << "the connection is closed on the error status";
}

TEST(THttpCli, AResponseWithoutHeaderIsDeliveredWholeAsAPage)
{
    const std::string page = "<html>\r\n<body>no header</body>\n</html>";
    Server server({ Server::Answer(page) });
    Client client;
    client.http.URL = server.Url("/old.html");

    EXPECT_EQ(client.Get(), 0);
    EXPECT_EQ(client.http.StatusCode(), 0);
    EXPECT_EQ(client.http.ContentType(), "text/html");
    EXPECT_EQ(client.body.str(), page);
}

TEST(THttpCli, RelocationToAPathRequestsTheSameServerAndAccumulatesTheHeader)
{
    Server server({ Server::Answer("HTTP/1.0 302 Found\r\nLocation: /new/page.html\r\n\r\n"),
        Server::Answer("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\nnew") });
    Client client;
    client.http.URL = server.Url("/old.html");
    int locationChanges = 0;
    client.http.OnLocationChange = [&](THttpCli&) { ++locationChanges; };

    EXPECT_EQ(client.Get(), 0);
    EXPECT_EQ(locationChanges, 1);
    EXPECT_EQ(client.http.StatusCode(), 200);
    EXPECT_EQ(client.http.Location(), server.Url("/new/page.html"));
    EXPECT_EQ(client.http.DocName(), "old.html");
    EXPECT_EQ(client.body.str(), "new");
    EXPECT_EQ(Joined(client.http.RcvdHeader()),
        "HTTP/1.0 302 Found|Location: /new/page.html|HTTP/1.0 200 OK|Content-Type: text/html|");
    ASSERT_EQ(server.Requests().size(), 2u);
    EXPECT_EQ(server.Requests()[1].substr(0, 32), "GET /new/page.html HTTP/1.0\r\nAcc");
}

TEST(THttpCli, RelocationToAnAbsoluteAddressGoesToThatServer)
{
    Server target({ Server::Answer("HTTP/1.0 200 OK\r\n\r\n") });
    const std::string address = "http://other.test:" + std::to_string(target.Port()) + "/x?y=1#part";
    Server first({ Server::Answer("HTTP/1.0 301 Moved\r\nLocation: " + address + "\r\n\r\n") });
    Client client(Names { { "other.test", "127.0.0.1" } });
    client.http.URL = first.Url("/a");

    EXPECT_EQ(client.Head(), 0);
    EXPECT_EQ(client.http.Location(), "http://other.test:" + std::to_string(target.Port()) + "/x?y=1");
    ASSERT_EQ(target.Requests().size(), 1u);
    EXPECT_EQ(target.Requests()[0].substr(0, 23), "HEAD /x?y=1 HTTP/1.0\r\nA");
    EXPECT_NE(target.Requests()[0].find("Host: other.test\r\n"), std::string::npos);
}

TEST(THttpCli, RelocationToABareNameStaysInTheFolderOfThePage)
{
    Server server({ Server::Answer("HTTP/1.0 302 Found\r\nLocation: new.html\r\n\r\n"),
        Server::Answer("HTTP/1.0 200 OK\r\n\r\n") });
    Client client;
    client.http.URL = server.Url("/dir/old.html");

    EXPECT_EQ(client.Head(), 0);
    EXPECT_EQ(client.http.Location(), server.Url("/dir/new.html"));
    EXPECT_EQ(server.Requests().at(1).substr(0, 29), "HEAD /dir/new.html HTTP/1.0\r\n");
}

TEST(THttpCli, ARelocationLoopEndsAfterTwentyHops)
{
    Server server({ Server::Answer("HTTP/1.0 302 Found\r\nLocation: /loop\r\n\r\n") });
    Client client;
    client.http.URL = server.Url("/loop");

    EXPECT_EQ(client.Head(), 404);
    EXPECT_EQ(client.http.ReasonPhrase(), "Too many relocations");
    EXPECT_EQ(server.Requests().size(), 21u) << "the first request and twenty relocations";
}

TEST(THttpCli, TransportFailuresEndWithStatus404AndTheirReason)
{
    Client client(Names { { "garbled.test", "not-an-address" } });

    client.http.URL = "http://127.0.0.1:" + std::to_string(Server::RefusedPort()) + "/";
    EXPECT_EQ(client.Head(), 404);
    EXPECT_EQ(client.http.ReasonPhrase(), "Connection refused (Error #10061)");

    client.http.URL = "http://nowhere.invalid/page.html";
    EXPECT_EQ(client.Head(), 404);
    EXPECT_EQ(client.http.ReasonPhrase(), "can't resolve hostname to IP address");

    client.http.URL = "";
    EXPECT_EQ(client.Head(), 404);
    EXPECT_EQ(client.http.ReasonPhrase(), "DNS lookup: invalid host name.");
    EXPECT_EQ(client.http.State(), State::httpReady);

    client.http.URL = "http://garbled.test/";
    EXPECT_EQ(client.Head(), 404);
    EXPECT_EQ(client.http.ReasonPhrase(), "can't connect: Invalid argument (Error #10022)");
}

TEST(THttpCli, ALookupThatNeverEndsRunsIntoTheTimeout)
{
    Client client(Names { { "silent.test", "" } });
    client.http.URL = "http://silent.test/";
    client.http.Timeout = 1;

    EXPECT_EQ(client.Head(), 404);
    EXPECT_EQ(client.http.ReasonPhrase(), "Connection timed out (Error #10060)");
    EXPECT_EQ(client.resolver.cancels, 1);
}

TEST(THttpCli, ResponsesArrivingByteByByteReadAsWhenSentWhole)
{
    const std::string relocation = "HTTP/1.0 302 Found\r\nLocation: /b.html\r\n\r\n";
    const std::string page
        = "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: 9\r\n\r\n<p>b</p>\n";
    const std::string bare = "<HTML>\n<p>no header</p>";
    std::vector<LoopbackServer::Script> scripts;
    for (const auto* response : { &relocation, &page, &bare }) {
        LoopbackServer::Script script;
        for (char c : *response) {
            script.push_back(Server::Send(std::string(1, c)));
            script.push_back(Server::Pause(1ms));
        }
        scripts.push_back(script);
    }
    Server server(scripts);
    Client client;
    client.http.URL = server.Url("/a.html");

    EXPECT_EQ(client.Get(), 0);
    EXPECT_EQ(client.http.StatusCode(), 200);
    EXPECT_EQ(client.http.Location(), server.Url("/b.html"));
    EXPECT_EQ(client.http.ContentLength(), 9);
    EXPECT_EQ(client.body.str(), "<p>b</p>\n");
    EXPECT_EQ(client.http.RcvdHeader().size(), 5u);

    client.body.str({});
    EXPECT_EQ(client.Get(), 0);
    EXPECT_EQ(client.http.StatusCode(), 0);
    EXPECT_EQ(client.body.str(), bare);
}

TEST(THttpCli, AServerClosingInsideTheHeaderFailsTheRequest)
{
    Server server(
        { { Server::Send("HTTP/1.0 200 OK\r\nContent-Ty"), Server::Close() }, { Server::Close() } });
    Client client;
    client.http.URL = server.Url("/");

    EXPECT_EQ(client.Head(), 404);
    EXPECT_EQ(client.http.ReasonPhrase(), "Connection closed before the end of the header");
    EXPECT_EQ(client.Head(), 404) << "an empty answer";
    EXPECT_EQ(client.http.ReasonPhrase(), "Connection closed before the end of the header");
}

TEST(THttpCli, ASilentServerRunsIntoTheTimeout)
{
    Server server({ { Server::Stall() } });
    Client client;
    client.http.URL = server.Url("/");
    client.http.Timeout = 1;
    const auto start = std::chrono::steady_clock::now();

    EXPECT_EQ(client.Head(), 404);
    EXPECT_EQ(client.http.ReasonPhrase(), "Connection timed out (Error #10060)");
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
}

TEST(THttpCli, AbortDuringABlockingCallEndsItAndASecondRequestIsRefusedAsBusy)
{
    Server server({ { Server::Send("HTTP/1.0 200 OK\r\n"), Server::Stall() } });
    Client client;
    client.http.URL = server.Url("/");
    int busyCode = 0;
    std::string busyMessage;
    client.queue.StartTimer(100ms, [&]() {
        try {
            client.http.Head();
        } catch (const EHttpException& e) {
            busyCode = e.ErrorCode();
            busyMessage = e.what();
        }
        client.http.Abort();
    });

    EXPECT_EQ(client.Get(), 404);
    EXPECT_EQ(client.http.ReasonPhrase(), "Connection aborted on request");
    EXPECT_EQ(busyCode, 1);
    EXPECT_EQ(busyMessage, "HTTP component is busy");
}

TEST(THttpCli, AbortDuringNameLookupCancelsIt)
{
    Client client(Names { { "slow.test", "127.0.0.1" } });
    client.http.URL = "http://slow.test/";
    client.http.HeadASync();
    EXPECT_EQ(client.http.State(), State::httpDnsLookup);

    client.http.Abort();
    EXPECT_EQ(client.http.State(), State::httpReady);
    EXPECT_EQ(client.http.StatusCode(), 404);
    EXPECT_EQ(client.resolver.cancels, 1);
    client.queue.ProcessMessages();
    EXPECT_EQ(client.http.State(), State::httpReady);
}

TEST(THttpCli, RequestsThatCannotStartRaiseTheirOwnCodes)
{
    Server server({ { Server::Stall() } });
    Client client;
    client.http.URL = server.Url("/");
    client.http.HeadASync();
    try {
        client.http.GetASync();
        FAIL() << "a second request was accepted";
    } catch (const EHttpException& e) {
        EXPECT_EQ(e.ErrorCode(), 1);
    }
    client.http.Abort();

    try {
        client.http.Post();
        FAIL() << "a post without body was accepted";
    } catch (const EHttpException& e) {
        EXPECT_EQ(e.ErrorCode(), 2);
        EXPECT_STREQ(e.what(), "HTTP component has nothing to post");
    }
}

TEST(THttpCli, WhatAServerMaySendIsBounded)
{
    Server server({ Server::Answer("HTTP/1.0 200 OK\r\nX-Long: " + std::string(9000, 'a') + "\r\n\r\n"),
        Server::Answer("HTTP/1.0 200 OK\r\n" + std::string(200, 'b') + ": c\r\n" + std::string(200, 'd')
            + ": e\r\n\r\n"),
        Server::Answer("HTTP/1.0 200 OK\r\n\r\n" + std::string(5000, 'f')) });
    Client client;
    client.http.URL = server.Url("/");

    EXPECT_EQ(client.Head(), 4);
    EXPECT_EQ(client.raisedMessage, "HTTP line too long");

    client.http.MaxHeaderSize = 300;
    EXPECT_EQ(client.Head(), 404);
    EXPECT_EQ(client.http.ReasonPhrase(), "Response header too large (over 300 bytes)");

    client.http.MaxBodySize = 1000;
    EXPECT_EQ(client.Get(), 404);
    EXPECT_EQ(client.http.ReasonPhrase(), "Response body too large (over 1000 bytes)");
    EXPECT_LE(client.body.str().size(), 1000u);
}

TEST(THttpCli, CookiesAndRangesAreReported)
{
    Server server(
        { Server::Answer("HTTP/1.0 206 Partial\r\nSet-Cookie: id=7; path=/\r\n"
                         "Content-Range: bytes 10-19/100\r\nAccept-Ranges: bytes\r\n\r\n0123456789") });
    Client client;
    client.http.URL = server.Url("/file.exe");
    std::string cookie;
    client.http.OnCookie = [&](THttpCli&, const std::string& value, bool& accept) {
        cookie = value;
        EXPECT_TRUE(accept);
    };

    EXPECT_EQ(client.Get(), 0);
    EXPECT_EQ(cookie, "id=7; path=/");
    EXPECT_EQ(client.http.ContentRangeBegin, "10");
    EXPECT_EQ(client.http.ContentRangeEnd, "19");
    EXPECT_EQ(client.http.AcceptRanges, "bytes");
    EXPECT_EQ(client.http.DocName(), "file.exe") << "not an HTML page";
}

TEST(THttpCli, AnHtmlPageNamedExeIsNamedHtm)
{
    Server server({ Server::Answer("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n<p>") });
    Client client;
    client.http.URL = server.Url("/cgi/run.EXE?q=1");
    EXPECT_EQ(client.Get(), 0);
    EXPECT_EQ(client.http.DocName(), "run.htm");
}

TEST(THttpCli, BlanksAndControlCharactersNeverReachTheRequestLine)
{
    Server server({ Server::Answer("HTTP/1.0 302 Found\r\nLocation: /next\rX-Injected: 1\r\n\r\n"),
        Server::Answer("HTTP/1.0 200 OK\r\n\r\n") });
    Client client;
    client.http.URL = server.Url("/my page.html");

    EXPECT_EQ(client.Head(), 0);
    EXPECT_EQ(client.http.DocName(), "my page.html");
    EXPECT_EQ(server.Requests().at(0).substr(0, 33), "HEAD /my%20page.html HTTP/1.0\r\nAc");
    EXPECT_EQ(server.Requests().at(1).substr(0, 40), "HEAD /next%0DX-Injected:%201 HTTP/1.0\r\nA");
}
