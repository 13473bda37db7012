// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/PanelFixture.h"

#include "core/app/Strings.h"

#include <gmock/gmock.h>

namespace kivo::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::MatchesRegex;

using ChannelTest = PanelFixture;

// Reads a silent device costs: the first-byte wait (ten reads of the scripted link's 10 ms)
// and then ten empty reads.
constexpr int silentReadCount = 20;

// One case: a command text, the mode it is sent in, and the separate writes expected on the link.
struct WireCase {
    const char* name;
    std::string command;
    bool interactive;
    std::vector<std::string> wire;
};

class SendCommandWire : public PanelFixture, public ::testing::WithParamInterface<WireCase> {};

// The text is trimmed of blanks and of everything up to and including the first "> " (a second ">
// " stays), then ends with a line feed. Interactive mode sends a single key or space without one.
// A lone space is kept, but blanks only, a bare prompt or an empty text send nothing.
TEST_P(SendCommandWire, PutsExactlyTheseBytesOnTheLine)
{
    app.interactiveMode = GetParam().interactive;
    channel.sendCommand(GetParam().command);
    EXPECT_EQ(wire(), GetParam().wire);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SendCommandWire,
    ::testing::Values(WireCase{"plain", "wsr 3", false, {"wsr 3\n"}},
                      WireCase{"promptDropped", "> wsr 3", false, {"wsr 3\n"}},
                      WireCase{
                          "textBeforePromptDropped", "junk> > win 1 on", false, {"> win 1 on\n"}},
                      WireCase{"blanksTrimmed", "  \twin 1 on  ", false, {"win 1 on\n"}},
                      WireCase{"singleSpaceKept", " ", false, {" \n"}},
                      WireCase{"interactiveSpaceAlone", " ", true, {" "}},
                      WireCase{"interactiveKeyAlone", "h", true, {"h"}},
                      WireCase{"bareLineFeed", "\n", false, {"\n"}},
                      WireCase{"emptySendsNothing", "", false, {}},
                      WireCase{"blanksOnlySendNothing", "   ", false, {}},
                      WireCase{"promptOnlySendsNothing", "> ", false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The count is the command plus its line feed, 3 bytes for "id". The link is purged once before
// the write.
TEST_F(ChannelTest, SendReturnsBytesWrittenAndPurgesFirst)
{
    EXPECT_EQ(channel.sendCommand("id"), 3u);
    EXPECT_EQ(link->purges, 1);
    EXPECT_EQ(channel.lastCommand(), "id");
}

// A failing write returns 0 though the purge still ran. With the serial handle gone,
// sendTextAndCollect ends as notSent with no answer.
TEST_F(ChannelTest, NothingIsSentWithoutALinkOrWhenTheWriteFails)
{
    link->failWrites(true);
    EXPECT_EQ(channel.sendCommand("id"), 0u);
    EXPECT_EQ(link->purges, 1) << "what is queued goes before the command does";
    app.serialHandle.reset();
    const Reply reply = channel.sendTextAndCollect("id", true);
    EXPECT_FALSE(reply.answered());
    EXPECT_EQ(reply.end, Reply::End::notSent);
}

// Chunks of 80, 80 and 4 bytes are joined, and reading goes on while data keeps coming.
TEST_F(ChannelTest, ReplySplitOverThreeReadsIsReturnedWhole)
{
    link->queue(std::string(80, 'a'));
    link->queue(std::string(80, 'b'));
    link->queue("tail");
    const Reply reply = channel.readReply();
    EXPECT_EQ(reply.text, std::string(80, 'a') + std::string(80, 'b') + "tail");
    EXPECT_EQ(reply.end, Reply::End::silence);
    EXPECT_EQ(link->reads, 4); // the last read finds nothing and ends the reply
    EXPECT_EQ(clock.now, 0) << "the first byte is read when it comes, not after a pause";
}

// With nothing queued, the reply ends at silence after silentReadCount reads, and one failed read
// is counted in app.failedReads.
TEST_F(ChannelTest, FirstByteWaitAndTenEmptyReadsEndTheReadWithNothing)
{
    const Reply reply = channel.readReply();
    EXPECT_FALSE(reply.answered());
    EXPECT_EQ(reply.end, Reply::End::silence);
    EXPECT_EQ(link->reads, silentReadCount);
    EXPECT_EQ(app.failedReads, 1);
}

// The chunks the link hands over, one per read, the end the reply must report, and the reads that
// end costs.
struct FramingCase {
    const char* name;
    std::vector<std::string> chunks;
    Reply::End end;
    int reads;
};

// Lets gtest name a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const FramingCase& c, std::ostream* out) { *out << c.name; }

class ReplyFraming : public PanelFixture, public ::testing::WithParamInterface<FramingCase> {};

// A silent read and a further answer follow the chunks, so a reply that ran past its true end
// would swallow "next answer" and fail the text check.
TEST_P(ReplyFraming, EndsAtThePromptOrTheMarkerElseAtSilence)
{
    std::string sent;
    for (const std::string& chunk : GetParam().chunks) {
        link->queue(chunk);
        sent += chunk;
    }
    link->queueSilence(1);
    link->queue("next answer");
    const Reply reply = channel.readReply();
    EXPECT_EQ(reply.text, sent);
    EXPECT_EQ(reply.end, GetParam().end);
    EXPECT_EQ(link->reads, GetParam().reads);
}

// 80 bytes, a full read, that end with a listing line beginning with "> ".
const std::string fullReadEndingInPrompt = std::string(76, 'x') + "\r\n> ";

// A prompt ends a reply only at a line start or as the whole reply, even when split over two
// reads. A prompt ending a full 80-byte read does not stop reading, since more may follow. "a> b>
// " has no prompt at a line start, so it ends at the silent read. The MORE marker ends a page at
// once.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplyFraming,
    ::testing::Values(
        FramingCase{"promptInTheSameRead", {"3 0 0 720 480\r\n> "}, Reply::End::prompt, 1},
        FramingCase{"promptAlone", {"> "}, Reply::End::prompt, 1},
        FramingCase{"promptSplitOverTwoReads", {"3 0 0 720 480\r\n>", " "}, Reply::End::prompt, 2},
        FramingCase{"promptInsideAListingAtAReadBoundary",
                    {fullReadEndingInPrompt, "quoted\r\n> "},
                    Reply::End::prompt,
                    2},
        FramingCase{"promptNotAtALineStart", {"a> b> "}, Reply::End::silence, 2},
        FramingCase{"deviceWithoutAPrompt", {"9600\r\n", "more\r\n"}, Reply::End::silence, 3},
        FramingCase{"pageEndsAtTheMarker", {"one\r\n----- MORE -----"}, Reply::End::more, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The answer to "echo off", its line and then a prompt, is still unread when the query goes out.
// The query's reply must skip it and hold only its own answer.
TEST_F(ChannelTest, AnswerToACommandSentWithoutReadingNeverEndsTheNextQuery)
{
    channel.sendCommand("echo off");
    link->queue("echo off\r\n");
    link->queue("> ");
    link->queue("3 0 0 720 480\r\n> ");
    const Reply reply = channel.sendTextAndCollect("wsr 3", false);
    EXPECT_EQ(reply.text, "3 0 0 720 480\r\n> ");
    EXPECT_THAT(wire(), ElementsAre("echo off\n", "wsr 3\n"));
}

// The two prompts in one read answer the two earlier commands, and both are passed over.
TEST_F(ChannelTest, SeveralPromptOnlyAnswersInOneReadAreAllTaken)
{
    channel.sendCommand("win 1 on");
    channel.sendCommand("win 2 on");
    link->queue("> > ");
    link->queue("1 on  2 on\r\n> ");
    EXPECT_EQ(channel.sendTextAndCollect("win all", false).text, "1 on  2 on\r\n> ");
}

// A scripted run of answers for three checked commands, the outcome the check must keep, and the
// reads the third command costs.
struct AnswerCheckCase {
    const char* name;
    std::vector<std::string> answers; // as the device gives them, then silence
    AnswerCheck expected;
    int readsForTheThird; // what the third command's answer costs in reads
};

class AnswerChecking : public PanelFixture,
                       public ::testing::WithParamInterface<AnswerCheckCase> {};

// Between beginAnswerCheck and endAnswerCheck, each sendCommand reads its answer, and the first
// command refused or left without a readable answer is kept. After a command goes unanswered,
// later ones are not waited for (0 reads), but a refusal does not stop the waiting.
TEST_P(AnswerChecking, KeepsTheFirstCommandNotTakenAndStopsWaitingOnASilentDevice)
{
    // A silent answer is the caller's to report: it never ends the program as a lost link.
    app.linkEstablished = true;
    for (const std::string& answer : GetParam().answers)
        link->queue(answer);
    channel.beginAnswerCheck();
    channel.sendCommand("win 1 on");
    channel.sendCommand("win 2 on");
    const int readsBefore = link->reads;
    channel.sendCommand("win 3 on");
    const AnswerCheck check = channel.endAnswerCheck();
    EXPECT_EQ(check.command, GetParam().expected.command);
    EXPECT_EQ(check.answer, GetParam().expected.answer);
    EXPECT_EQ(check.refused, GetParam().expected.refused);
    EXPECT_EQ(link->reads - readsBefore, GetParam().readsForTheThird);
    EXPECT_THAT(processExit.codes, IsEmpty());
    // Once the check is over, commands go out without waiting again.
    const int readsAfter = link->reads;
    channel.sendCommand("win 4 on");
    EXPECT_EQ(link->reads, readsAfter);
}

// A prompt after a line end counts as taken. A refusal keeps the error line without its line end
// and sets refused. Silence leaves the answer empty, and an answer without a prompt keeps its raw
// bytes, both with refused false.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnswerChecking,
    ::testing::Values(
        AnswerCheckCase{"allTaken", {"> ", "> ", "> "}, {}, 1},
        AnswerCheckCase{"promptAfterALineEnd", {"\r\n> ", "> ", "\r\n> "}, {}, 1},
        AnswerCheckCase{
            "refused", {"> ", "Error: busy\r\n> ", "> "}, {"win 2 on", "Error: busy", true}, 1},
        AnswerCheckCase{"firstRefusalKept",
                        {"Error: one\r\n> ", "Error: two\r\n> ", "> "},
                        {"win 1 on", "Error: one", true},
                        1},
        AnswerCheckCase{"silentFromTheSecond", {"> "}, {"win 2 on", "", false}, 0},
        AnswerCheckCase{
            "garbledWithoutAPrompt", {"> ", "\x01\x7fzz"}, {"win 2 on", "\x01\x7fzz", false}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The first pause waits its full 100 ms. After a query whose reply ended in the prompt it is
// skipped. After a plain sendCommand, whose answer was never read, it is waited again.
TEST_F(ChannelTest, PauseBeforeAQueryIsSkippedOnlyAfterTheDeviceSaidItIsReady)
{
    channel.pauseBeforeQuery(100);
    EXPECT_EQ(clock.now, 100) << "nothing said yet";
    link->queue("3 0 0 720 480\r\n> ");
    channel.sendTextAndCollect("wsr 3", false);
    channel.pauseBeforeQuery(100);
    EXPECT_EQ(clock.now, 100);
    channel.sendCommand("win 3 off");
    channel.pauseBeforeQuery(100);
    EXPECT_EQ(clock.now, 200) << "the device may still be busy with what was just sent";
}

// A serial-to-Ethernet converter hands a reply on in parts, with pauses of some 60 ms
// between them: six empty reads of the scripted link.
constexpr int converterPauseReads = 6;

// Queues each part followed by converterPauseReads empty reads.
void queueInParts(ScriptedLink& link, const std::vector<std::string>& parts)
{
    for (const std::string& part : parts) {
        link.queue(part);
        link.queueSilence(converterPauseReads);
    }
}

// With the link's pause set to 500, the silences between parts do not end the reply. The parts and
// the rest join into one listing ending at the prompt, and the next command's answer stays
// separate.
TEST_F(ChannelTest, ReplyFromAConverterIsReadWholeAcrossItsPauses)
{
    link->pause = 500;
    queueInParts(*link,
                 {"No. NAME     HFP HS\r\n", "1   Lobby wall   24 136\r\n", "2   Projector"});
    link->queue("  40 128\r\n> ");
    link->queue("Output mode: free-run\r\n> ");
    const Reply list = channel.sendTextAndCollect("hlist 1 27", true);
    EXPECT_EQ(list.text,
              "No. NAME     HFP HS\r\n1   Lobby wall   24 136\r\n2   Projector  40 128\r\n> ");
    EXPECT_EQ(list.end, Reply::End::prompt);
    EXPECT_EQ(channel.sendTextAndCollect("host", true).text, "Output mode: free-run\r\n> ");
}

// The link's pause setting, bytes that came late, and the second reply expected in that setting.
struct PauseCase {
    const char* name;
    int linkPauseMs;
    // What reached the link after the first reply was taken as ended.
    std::string lateBytes;
    std::string secondReply;
};

void PrintTo(const PauseCase& c, std::ostream* out) { *out << c.name; }

class ReplyWithoutPrompt : public PanelFixture, public ::testing::WithParamInterface<PauseCase> {};

// A reply without a prompt ends at a silence: one empty read on a line that passes bytes on as
// they come, and longer than its pauses on a link that has said or shown that it pauses.
TEST_P(ReplyWithoutPrompt, EndsAtASilenceLongerThanTheLinksPauses)
{
    // The first reply has no prompt and so ends at silence.
    link->pause = GetParam().linkPauseMs;
    link->queue("Adjusting the output\r\n");
    channel.sendTextAndCollect("hi", false);
    link->arrivedUnread = GetParam().lateBytes;
    // The two parts are queued only when the second command is written, so they cannot become part
    // of the first reply.
    link->atNextWrite = [&] { queueInParts(*link, {"Adjusting ", "window 3\r\n"}); };
    EXPECT_EQ(channel.sendTextAndCollect("rgbi 3", false).text, GetParam().secondReply);
}

// On a plain line, one empty read ends the reply after "Adjusting ". Late bytes after the first
// reply, or a link pause of 500, make the channel wait through the six-read pause, so the reply
// comes whole.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplyWithoutPrompt,
    ::testing::Values(PauseCase{"plainLine", 0, "", "Adjusting "},
                      PauseCase{"lineThatShowedAPause", 0, "h l k j\r\n", "Adjusting window 3\r\n"},
                      PauseCase{"converter", 500, "", "Adjusting window 3\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The late line arrives only after the silence that ended the first reply. The second query's
// reply is just its own answer, so the late line is never returned for it.
TEST_F(ChannelTest, RestOfAnUnfinishedReplyIsNeverTakenAsTheNextAnswer)
{
    link->pause = 50; // a silence of 100 ms, ten empty reads, ends a reply
    link->queue("Adjusting window 3\r\n");
    link->queueSilence(10);
    link->queue("h l k j move\r\n"); // late, after the silence that ended the reply
    link->queueSilence(10);
    link->queue("3 0 0 720 480\r\n> ");
    EXPECT_EQ(channel.sendTextAndCollect("rgbi 3", false).text, "Adjusting window 3\r\n");
    EXPECT_EQ(channel.sendTextAndCollect("wsr 3", false).text, "3 0 0 720 480\r\n> ");
}

// 5000 bytes arriving at once are cut to replyLimit, the end is limit, and no failed read is
// counted.
TEST_F(ChannelTest, ReplyNeverPassesTheLimitAndTheLastChunkIsCut)
{
    link->queue(std::string(5000, 'x'));
    const Reply reply = channel.readReply();
    EXPECT_EQ(reply.text.size(), CommandChannel::replyLimit);
    EXPECT_EQ(reply.end, Reply::End::limit);
    EXPECT_EQ(app.failedReads, 0);
}

// A failure after "par" keeps what arrived, ends with linkFailed, and adds one to failedReads.
TEST_F(ChannelTest, FailedReadEndsTheReplyAndCounts)
{
    link->queue("par");
    link->queueFailure();
    const Reply reply = channel.readReply();
    EXPECT_EQ(reply.text, "par");
    EXPECT_EQ(reply.end, Reply::End::linkFailed);
    EXPECT_EQ(app.failedReads, 1);
}

// Each reply's raw bytes go to the log followed by @@@@, including the reply that starts after a
// silent read.
TEST_F(ChannelTest, EveryReadIsLoggedFollowedByMarks)
{
    ASSERT_TRUE(app.logFile.open(dir.file("Kivolog.txt").string()));
    link->queue("ok\r\n> ");
    channel.readReply();
    link->queueSilence(1);
    link->queue("late");
    channel.readReply();
    app.logFile.close();
    EXPECT_EQ(dir.read("Kivolog.txt"), "ok\r\n> @@@@late@@@@");
}

// Each page loses its marker, is trimmed of blanks at both ends and is closed with "\r\r\n". A
// bare line feed asks for the next page, and the last page is kept as it came.
TEST_F(ChannelTest, TwoPageReplyIsJoinedAndTheDeviceGetsABareLineFeed)
{
    link->queue("  line one\r\nline two  \r\n----- MORE -----");
    link->queueSilence(1);
    link->queue("line three\r\n> ");
    const Reply reply = channel.sendTextAndCollect("help", true);
    EXPECT_THAT(wire(), ElementsAre("help\n", "\n"));
    EXPECT_EQ(reply.text, "line one\r\nline two\r\r\nline three\r\n> ");
    EXPECT_EQ(reply.end, Reply::End::prompt);
}

// A reply that is only the marker, with no text before it, is not taken as a page, so no line feed
// follows the command.
TEST_F(ChannelTest, MarkerAtTheStartDoesNotContinue)
{
    link->queue("----- MORE -----");
    channel.sendTextAndCollect("help", false);
    EXPECT_THAT(wire(), ElementsAre("help\n"));
}

// The line feed for page two fails to write, so the reply ends with page one as far as it was
// collected.
TEST_F(ChannelTest, ContinuationThatCannotBeSentEndsWithWhatWasCollected)
{
    link->failWritesAfter(1);
    link->queue("page one\r\n----- MORE -----");
    link->queueSilence(1);
    EXPECT_EQ(channel.sendTextAndCollect("help", false).text, "page one\r\r\n");
}

// The page repeated after the first one, and the number of writes expected on the link.
struct EndlessPagingCase {
    const char* name;
    std::string page;
    // The command, then the line feeds that asked for more pages.
    std::size_t writes;
};

void PrintTo(const EndlessPagingCase& c, std::ostream* out) { *out << c.name; }

class EndlessPaging : public PanelFixture,
                      public ::testing::WithParamInterface<EndlessPagingCase> {};

// With a thousand pages queued, the channel stops asking, ends with paging and sets
// deviceKeptPaging. Short pages stop after maxContinuations line feeds. Long pages stop after
// nine, once the bytes received pass the reply limit.
TEST_P(EndlessPaging, IsFollowedOnlySoFarAndSaysTheDeviceKeptPaging)
{
    link->queue("first\r\n----- MORE -----");
    for (int page = 0; page < 1000; ++page)
        link->queue(GetParam().page + "----- MORE -----");
    const Reply reply = channel.sendTextAndCollect("help", false);
    EXPECT_EQ(wire().size(), GetParam().writes);
    EXPECT_EQ(reply.end, Reply::End::paging);
    EXPECT_TRUE(channel.deviceKeptPaging());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EndlessPaging,
    ::testing::Values(EndlessPagingCase{"pagesOfALine", "x\r\n",
                                        CommandChannel::maxContinuations + 1},
                      // The first page and nine more bring 4685 bytes, markers counted: past the
                      // most a reply holds, although the text kept is not.
                      EndlessPagingCase{"pagesPastTheCap", std::string(500, 'x') + "\r\n", 10}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChannelTest, AfterEndlessPagingPagesAreNotFollowedUntilAnAnswerEndsWithThePrompt)
{
    link->queue("first\r\n----- MORE -----");
    for (int page = 0; page < 3; ++page)
        link->queue("----- MORE -----");
    channel.sendTextAndCollect("help", false);
    // Clearing the recorded writes lets the following wire() checks see only the next commands.
    link->writes.clear();

    link->queue("one\r\n----- MORE -----");
    EXPECT_EQ(channel.sendTextAndCollect("hlist 1 27", false).end, Reply::End::paging);
    EXPECT_THAT(wire(), ElementsAre("hlist 1 27\n")) << "the next page is not asked for";

    link->queue("9600\r\n> ");
    channel.sendTextAndCollect("baud", false);
    EXPECT_FALSE(channel.deviceKeptPaging());
    link->writes.clear();
    link->queue("one\r\n----- MORE -----");
    link->queue("two\r\n> ");
    EXPECT_EQ(channel.sendTextAndCollect("hlist 1 27", false).text, "one\r\r\ntwo\r\n> ");
    EXPECT_THAT(wire(), ElementsAre("hlist 1 27\n", "\n"));
}

// Failed writes on an established link add up like failed reads. Four pass without ending the
// program, and the fifth ends it with the lost-link text.
TEST_F(ChannelTest, FailedWritesOnAnEstablishedLinkEndTheProgramAsFailedReadsDo)
{
    app.linkEstablished = true;
    link->failWrites(true);
    for (int write = 1; write <= 4; ++write)
        EXPECT_FALSE(channel.sendTextAndCollect("id", true).answered());
    EXPECT_THAT(processExit.codes, IsEmpty());
    EXPECT_THROW(channel.sendCommand("win 1 on"), ProcessEnded);
    EXPECT_THAT(prompter.texts, ElementsAre(std::string(loadString(StringId::lostLink))));
}

// The first try meets only silence. After 2000 ms on the fake clock the query is sent once more,
// and that answer is returned.
TEST_F(ChannelTest, SilentReplyIsAskedOnceMoreAfterThePause)
{
    link->queueSilence(silentReadCount);
    link->queue("9600\r\n> ");
    EXPECT_EQ(channel.sendTextAndCollect("baud", true).text, "9600\r\n> ");
    EXPECT_EQ(clock.now, 2000);
}

// The echo query, sent by its string id with nothing queued, waits only 1200 ms before its one
// retry.
TEST_F(ChannelTest, IdRetryPauseIsShorter)
{
    channel.sendAndCollect(StringId::echoQuery, true);
    EXPECT_EQ(clock.now, 1200);
}

// Before the link is established, five failed reads end nothing. Once it is, the fifth in a row
// ends the program with code 1 and shows the lost-link text. It also sends "echo on" and closes
// the link.
TEST_F(ChannelTest, LostLinkEndsTheProgramOnlyWhenEstablishedAndOnlyAtTheFifthFailure)
{
    for (int read = 1; read <= 5; ++read)
        channel.readReply();
    EXPECT_THAT(processExit.codes, IsEmpty());

    app.linkEstablished = true;
    app.failedReads = 0;
    for (int read = 1; read <= 4; ++read)
        channel.readReply();
    EXPECT_THAT(processExit.codes, IsEmpty());
    EXPECT_THROW(channel.readReply(), ProcessEnded);
    EXPECT_THAT(processExit.codes, ElementsAre(1));
    EXPECT_THAT(prompter.texts, ElementsAre(std::string(loadString(StringId::lostLink))));
    EXPECT_TRUE(link->closed);
    EXPECT_THAT(wire(), ElementsAre("echo on\n"));
}

// A line dropped while the panel waits for the operator is noticed then, not at the next click.
TEST_F(ChannelTest, ALineDroppedWhileIdleEndsTheProgramAtOnceAndSaysWhen)
{
    // lineLostWhileIdle ends the program only when the line has hung up and the panel is idle. The
    // progress text gives the time of day as hh:mm:ss.
    channel.setProgress(&progress);
    app.linkEstablished = true;
    app.idle = true;
    EXPECT_FALSE(channel.lineLostWhileIdle()) << "a line that is there is left alone";

    link->hungUp = true;
    app.idle = false;
    EXPECT_FALSE(channel.lineLostWhileIdle()) << "an exchange under way reads the line itself";
    EXPECT_THAT(processExit.codes, IsEmpty());

    app.idle = true;
    EXPECT_THROW(channel.lineLostWhileIdle(), ProcessEnded);
    EXPECT_THAT(processExit.codes, ElementsAre(1));
    EXPECT_THAT(progress.texts,
                ElementsAre(MatchesRegex("Line lost at [0-9][0-9]:[0-9][0-9]:[0-9][0-9]")));
    EXPECT_THAT(prompter.texts, ElementsAre(std::string(loadString(StringId::lostLink))));
    EXPECT_TRUE(link->closed);
}

TEST_F(ChannelTest, AltShiftAbortsOnlyWhileNotIdleAndSaysNothing)
{
    // Holding Shift and Alt aborts a read only while not idle, with exit code 0 and no message.
    // The link is closed, and the profile's baudrate key is not empty afterwards.
    keys.shift = keys.alt = true;
    app.idle = true;
    link->queue("ok");
    channel.readReply();
    EXPECT_THAT(processExit.codes, IsEmpty());

    app.idle = false;
    link->queue("ok");
    EXPECT_THROW(channel.readReply(), ProcessEnded);
    EXPECT_THAT(processExit.codes, ElementsAre(0));
    EXPECT_THAT(prompter.texts, IsEmpty());
    EXPECT_TRUE(link->closed);
    EXPECT_NE(profile.readString("SERIALPORT", "baudrate"), "");
}

// From 95, with the step for ten windows, each of five reads steps the progress once and adds 1,
// reaching 100. The sixth read, with the counter past 99, steps no more.
TEST_F(ChannelTest, ProgressStepsOncePerReadUntilTheCounterPassesItsBound)
{
    channel.setProgress(&progress);
    app.progressStepping = true;
    app.progressStep = PanelApp::progressStepFor(10);
    app.progressCounter = 95;
    for (int read = 0; read < 5; ++read)
        channel.readReply();
    // With ten windows each read adds 1 until the counter passes 99.
    EXPECT_EQ(progress.steps, 5);
    EXPECT_EQ(app.progressCounter, 100);
    channel.readReply();
    EXPECT_EQ(progress.steps, 5);
}

// Attaches the fixture's terminal, so commands and replies are echoed there.
class ChannelEchoTest : public PanelFixture {
protected:
    ChannelEchoTest() { channel.setTerminal(&terminal); }
};

// Each command appears behind "> " with its reply after it, and every line end shows as "\r\r\n".
TEST_F(ChannelEchoTest, CommandsAppearBehindAPromptEachOnItsOwnLine)
{
    link->queue("ok\r\n> ");
    channel.sendTextAndCollect("win 1 on", false);
    channel.sendCommand("win 2 off");
    EXPECT_EQ(terminal.text(), "> win 1 on\r\r\nok\r\r\n> win 2 off\r\r\n");
}

// While idle with the terminal active, neither a sent command nor echoToTerminal writes anything
// to it.
TEST_F(ChannelEchoTest, NothingIsEchoedWhileTheIdleTerminalShowsTrafficItself)
{
    app.idle = true;
    terminal.terminalActive = true;
    channel.sendCommand("win 1 on");
    channel.echoToTerminal("text");
    EXPECT_EQ(terminal.text(), "");
}

// Neither the bare line feed nor the second command appears on the terminal.
TEST_F(ChannelEchoTest, BareLineFeedAndMarkedLinesAreNotEchoed)
{
    channel.sendCommand("\n");
    channel.sendCommand("garbageboopboop");
    EXPECT_EQ(terminal.text(), "");
}

} // namespace
} // namespace kivo::test
