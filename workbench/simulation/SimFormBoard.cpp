// The simulation window's board: drawing robots, zoom, centring, and debuggers
// opened by dragging a robot off the board.
#include "workbench/simulation/SimForm.h"

#include "workbench/simulation/BoardShift.h"
#include "workbench/simulation/BoardZoom.h"
#include "workbench/debugger/DebugForm.h"
#include "workbench/simulation/PlacementForm.h"
#include "workbench/widgets/QtColor.h"
#include "workbench/widgets/RoboGrid.h"
#include "workbench/widgets/ScreenPlace.h"
#include "workbench/simulation/SimMessages.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>

namespace zandrel::workbench {
namespace {

// Bank origins: one small square per owner program along the bottom of the field,
// on a transparent image the size of the field's inside.
QImage RenderOriginMarks(int squareSize, const std::vector<int32_t>& colors)
{
    // The inside of a field is one pixel smaller than the square, because the grid line takes the
    // first pixel. Each mark is a fifth of that, at least 2 px. For squareSize 21: inside 20, side
    // 4, so at most 5 marks fit and further colours are dropped. For squareSize 1 nothing fits.
    const int inside = std::max(squareSize - 1, 1);
    QImage marks(inside, inside, QImage::Format_ARGB32_Premultiplied);
    marks.fill(Qt::transparent);
    const int side = std::max(inside / 5, 2);
    QPainter painter(&marks);
    painter.setPen(Qt::black);
    int left = 0;
    for (const int32_t color : colors) {
        if (left + side > inside)
            break;
        painter.setBrush(ToQColor(color));
        // A pen-outlined rectangle covers one pixel more than its width, so side - 1 makes
        // neighbouring squares touch without overlapping.
        painter.drawRect(left, inside - side, side - 1, side - 1);
        left += side;
    }
    return marks;
}

// Joins the colours with a comma after each one; for example {255, 65280} gives "255,65280,".
// Equal lists give equal keys.
QString OriginKey(const std::vector<int32_t>& colors)
{
    QString key;
    for (const int32_t color : colors)
        key += QString::number(color) + ',';
    return key;
}

} // namespace

int32_t TSimForm::BoardColor() const
{
    return FromQColor(RoboGrid1->Color);
}

void TSimForm::ClearBoardField(int x, int y)
{
    // While the display is off nothing is cleared; turning it back on repaints the whole board
    // instead.
    if (FDisplayOn)
        RoboGrid1->ClearField(x, y, RoboGrid1->Color);
}

// The field the robot left is cleared when nobody stands there now.
void TSimForm::QueueRobot(TRobot& robot)
{
    // Skipped when another robot (or this one) now stands on the old field. The empty image is
    // queued before the robot's own image, so a robot on its old field is drawn over any clearing.
    const auto last = LastDrawn.constFind(&robot);
    if (last != LastDrawn.constEnd() && !Sim->RobotAt(last->x(), last->y()))
        Batch.push_back({last->x(), last->y(), &EmptyFieldImage()});
    Batch.push_back({robot.X, robot.Y, &FieldImage(robot)});
    // Clearing Changed keeps DrawChangedRobots from redrawing this robot until something marks it
    // changed again.
    robot.Changed = false;
    // Remembers where the robot was drawn, so its next move or its removal can blank that field.
    LastDrawn.insert(&robot, QPoint(robot.X, robot.Y));
}

// Field images are drawn for one square size; the batch refers to them, so they are
// dropped only between batches.
void TSimForm::PrepareBatch()
{
    // The cache is dropped when the square size has changed, or once it holds 4096 looks, which
    // bounds its memory. Origin marks go with it because they are drawn at the same size.
    constexpr size_t MaxFieldImages = 4096;
    if (FieldPainter->SquareSize() != RoboGrid1->SquareSize() || FieldImages.size() >= MaxFieldImages) {
        FieldPainter->SetSquareSize(RoboGrid1->SquareSize());
        FieldImages.clear();
        OriginMarks.clear();
    }
    // Batch holds pointers into FieldImages until DrawBitmapsAt runs; elements of an unordered_map
    // keep their address while others are inserted.
    Batch.clear();
}

// Most robots look like many others: each distinct look is drawn once, by the board's
// own drawing operations on a one-field grid, and then copied onto its field.
const QImage& TSimForm::CachedFieldImage(std::string key, const std::function<void()>& draw)
{
    const auto found = FieldImages.find(key);
    if (found != FieldImages.end())
        return found->second;
    // Paint comes before draw so each look is drawn onto a freshly painted field.
    FieldPainter->Paint();
    draw();
    const int s = FieldPainter->SquareSize();
    // Opaque images are copied without blending.
    QImage image = FieldPainter->Canvas().copy(1, 1, s - 1, s - 1).convertToFormat(QImage::Format_RGB32);
    // The returned reference stays valid until the next PrepareBatch clears the map.
    return FieldImages.emplace(std::move(key), std::move(image)).first->second;
}

const QImage& TSimForm::EmptyFieldImage()
{
    // Draws nothing beyond the grid's own paint, so this is a field with no robot. It blanks
    // fields that robots have left.
    return CachedFieldImage({}, [] {});
}

// The key is the content's text followed by the raw bytes of each int32 that affects the look,
// always in the same order, so equal keys mean equal drawings. For example, a two-character text
// with one direction mark gives 2 + 16 + 8 = 26 bytes; embedded zero bytes are fine in a
// std::string.
const QImage& TSimForm::FieldImage(const TRobot& robot)
{
    const TFieldContent content =
        RobotFieldContent(*Sim, robot, FDisplayMode, &robot == FSelectedRobot, BoardColor());
    std::string key = content.Text;
    const auto append = [&key](int32_t value) { key.append(reinterpret_cast<const char*>(&value), sizeof value); };
    for (const int32_t value : {content.Background, content.RobotColor, content.InstrSet, int32_t{content.Alive}})
        append(value);
    for (const TDirectionMark& mark : content.Directions) {
        append(mark.Direction);
        append(mark.Color);
    }
    // Origin colours enter the key only in Origins mode, the only mode that draws the marks.
    const bool origins = FDisplayMode == TDisplayMode::Origins;
    if (origins)
        for (const int32_t color : BankOriginColors(*Sim, robot))
            append(color);
    return CachedFieldImage(std::move(key), [&] {
        FieldPainter->DrawField(0, 0, content);
        if (origins)
            FieldPainter->DrawBitmapAt(0, 0, OriginMarksFor(robot));
    });
}

const QImage& TSimForm::OriginMarksFor(const TRobot& robot)
{
    // The marks are cached per colour list at RoboGrid1's square size and dropped in PrepareBatch
    // when that size changes.
    const std::vector<int32_t> colors = BankOriginColors(*Sim, robot);
    const QString key = OriginKey(colors);
    auto found = OriginMarks.find(key);
    if (found == OriginMarks.end())
        found = OriginMarks.insert(key, RenderOriginMarks(RoboGrid1->SquareSize(), colors));
    return *found;
}

void TSimForm::DrawChangedRobots()
{
    // With the display off the Changed flags stay set. RepaintBoard draws every robot anyway once
    // the display is back on.
    if (!FDisplayOn)
        return;
    PrepareBatch();
    for (int32_t i = 0; i < Sim->RobotCount(); ++i) {
        TRobot& robot = Sim->Robot(i);
        if (robot.Changed)
            QueueRobot(robot);
    }
    RoboGrid1->DrawBitmapsAt(Batch);
}

void TSimForm::DrawAllRobots()
{
    if (!FDisplayOn)
        return;
    PrepareBatch();
    for (int32_t i = 0; i < Sim->RobotCount(); ++i)
        QueueRobot(Sim->Robot(i));
    RoboGrid1->DrawBitmapsAt(Batch);
}

void TSimForm::RepaintBoard()
{
    if (FDisplayOn)
        RoboGrid1->Paint(); // draws every robot through OnPaint
}

void TSimForm::RobotRemoved(TRobot& robot)
{
    // Clears every pointer kept to the robot, so none is left referring to a removed robot.
    if (DraggedRobot == &robot)
        DraggedRobot = nullptr;
    if (FSelectedRobot == &robot)
        FSelectedRobot = nullptr;
    const auto last = LastDrawn.constFind(&robot);
    if (last != LastDrawn.constEnd()) {
        const TRobot* there = Sim->RobotAt(last->x(), last->y());
        // The last drawn field is cleared only when it is empty now or still registered to this
        // robot, so a robot that moved there is not blanked.
        if (!there || there == &robot)
            ClearBoardField(last->x(), last->y());
        LastDrawn.erase(last);
    }
    if (Sim->RobotAt(robot.X, robot.Y) == &robot)
        ClearBoardField(robot.X, robot.Y);
    for (TDebugForm* debugger : FDebugWindows) {
        if (debugger->Robot() == &robot) {
            // The debugger stays open, detached, and refreshes once more.
            debugger->Detach();
            debugger->Refresh();
        }
    }
}

void TSimForm::SetSelectedRobot(TRobot* robot)
{
    TRobot* previous = FSelectedRobot;
    FSelectedRobot = robot;
    // Both the old and the new selection are marked changed, because the selected flag is part of
    // each robot's look.
    for (TRobot* each : {previous, robot})
        if (each)
            each->Changed = true;
    DrawChangedRobots();
}

void TSimForm::CentreOn(int x, int y)
{
    // Fields off the board, and any centring in replay mode, are ignored.
    if (x < 0 || y < 0 || x >= Sim->FieldCount() || y >= Sim->FieldCount() || RefusedInReplay())
        return;
    // Moving every robot changes the game's state, though not how it goes on.
    ChangedByHand("the board was centred");
    // Every robot moves, so the whole board is repainted rather than just the changed robots.
    CentreField(*Sim, x, y);
    RepaintBoard();
}

// Robot images are drawn for one square size.
void TSimForm::SetSquareSize(int squareSize)
{
    RoboGrid1->SetSquareSize(squareSize);
    RepaintBoard();
    // Centred after repainting, since the grid only takes its new size as it is drawn.
    CentreBoard();
}

void TSimForm::ZoomIn()
{
    // A manual zoom stops fitting, so later resizes centre the board at this size instead.
    KeepBoardFitted = false;
    SetSquareSize(workbench::ZoomIn(RoboGrid1->SquareSize()));
}

void TSimForm::ZoomOut()
{
    KeepBoardFitted = false;
    SetSquareSize(workbench::ZoomOut(RoboGrid1->SquareSize()));
}

void TSimForm::ZoomToFit()
{
    KeepBoardFitted = true;
    FitBoard();
}

void TSimForm::FitBoard()
{
    // maximumViewportSize is the area without scroll bars, so a fitted board needs none. The view
    // is then scrolled back to the top left.
    const QSize client = BoardScrollBox->maximumViewportSize();
    SetSquareSize(workbench::ZoomToFit(client.width(), client.height(), RoboGrid1->Cols()));
    BoardScrollBox->horizontalScrollBar()->setValue(0);
    BoardScrollBox->verticalScrollBar()->setValue(0);
}

void TSimForm::LayOutBoard()
{
    if (KeepBoardFitted)
        FitBoard();
    else
        CentreBoard();
}

void TSimForm::CentreBoard()
{
    // The grid sits at CentredOffset inside a holder at least as large as the viewport. When the
    // grid is larger, the holder grows to the grid and the area scrolls.
    const QSize box = BoardScrollBox->viewport()->size();
    const QSize grid = RoboGrid1->size();
    RoboGrid1->move(CentredOffset(box.width(), grid.width()), CentredOffset(box.height(), grid.height()));
    BoardHolder->resize(std::max(box.width(), grid.width()), std::max(box.height(), grid.height()));
}

void TSimForm::FitBoardToOptionSet()
{
    // Unchanged field counts keep the player's zoom.
    if (RoboGrid1->Cols() == Sim->FieldCount())
        return;
    RoboGrid1->SetCols(Sim->FieldCount());
    RoboGrid1->SetRows(Sim->FieldCount());
    FitBoard();
}

void TSimForm::BoardMouseDown(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pixel = event->position().toPoint();
    const int s = RoboGrid1->SquareSize();
    // One pixel for the grid line, then a division by the square size. For s = 20, pixel (41, 5)
    // is field (2, 0).
    const int x = (pixel.x() - 1) / s;
    const int y = (pixel.y() - 1) / s;
    const bool onBoard = x >= 0 && y >= 0 && x < Sim->FieldCount() && y < Sim->FieldCount();
    DraggedRobot = onBoard ? Sim->RobotAt(x, y) : nullptr;
    // The outline is centred on the cursor. It shows only over a robot that has no debugger yet; a
    // robot that has one has its debugger raised instead.
    Placement->move(event->globalPosition().toPoint() - QPoint(Placement->width() / 2, Placement->height() / 2));
    TDebugForm* existing = DraggedRobot ? DebuggerOf(DraggedRobot) : nullptr;
    Placement->setVisible(DraggedRobot && !existing);
    if (existing)
        existing->raise();
}

void TSimForm::BoardMouseMove(QMouseEvent* event)
{
    if (Placement->isVisible())
        Placement->move(event->globalPosition().toPoint() - QPoint(Placement->width() / 2, Placement->height() / 2));
}

void TSimForm::BoardMouseUp(QMouseEvent*)
{
    // Releasing the button only hides the outline. The debugger itself opens in BoardFieldClick,
    // for the robot chosen at mouse down.
    Placement->hide();
}

void TSimForm::BoardFieldClick(const TFieldClickEvent& click)
{
    if (!DraggedRobot)
        return;
    const QPoint release = RoboGrid1->mapToGlobal(QPoint(click.CoordX, click.CoordY));
    const QSize size = TDebugForm::DefaultSize();
    // The new debugger is centred on the release point, converted to screen coordinates.
    OpenDebugger(*DraggedRobot, release - QPoint(size.width() / 2, size.height() / 2), false, {});
}

QPoint TSimForm::DebuggerPlaceFor(const TRobot& robot) const
{
    const int s = RoboGrid1->SquareSize();
    // Eight pixels to the right of the robot's field, level with its top. For s = 20 and a robot
    // at (3, 5), that is grid point (88, 100).
    return RoboGrid1->mapToGlobal(QPoint((robot.X + 1) * s + 8, robot.Y * s));
}

TDebugForm* TSimForm::DebuggerOf(const TRobot* robot) const
{
    // Linear search through the open debuggers; null when the robot has none.
    for (TDebugForm* debugger : FDebugWindows)
        if (debugger->Robot() == robot)
            return debugger;
    return nullptr;
}

namespace {

// The place nearest `topLeft` where a new window of the owner, framed as the owner's
// main window is, lies wholly on the screen.
QPoint OnScreenPlace(const QWidget& owner, QPoint topLeft, QSize size)
{
    const QScreen* screen = QGuiApplication::screenAt(topLeft);
    // Uses the screen under the point, or the owner's screen when no screen contains it.
    const QRect area = (screen ? screen : owner.screen())->availableGeometry();
    const QWidget* frame = owner.window();
    // Adds the main window's frame thickness, so the title bar and borders also stay on the
    // screen.
    const QSize framed = size + frame->frameGeometry().size() - frame->size();
    return {KeptInside(topLeft.x(), framed.width(), area.x(), area.width()),
            KeptInside(topLeft.y(), framed.height(), area.y(), area.height())};
}

} // namespace

TDebugForm* TSimForm::OpenDebugger(TRobot& robot, QPoint topLeft, bool death, const QString& message)
{
    TDebugForm* debugger = DebuggerOf(&robot);
    const bool created = !debugger;
    if (created) {
        debugger = new TDebugForm(this);
        FDebugWindows.append(debugger);
        debugger->Attach(Sim.get(), this);
        // The filter lets function keys pressed in the debugger run this simulation.
        debugger->installEventFilter(this);
        connect(debugger, &TDebugForm::StatusMessage, this, [this](const QString& text) {
            if (OnStatus)
                OnStatus(text);
        });
    }
    debugger->move(OnScreenPlace(*this, topLeft, debugger->size()));
    debugger->SetRobot(&robot);
    debugger->Refresh();
    debugger->SetMessage(message);
    debugger->Bind();
    // Marking the robot changed and selecting it redraws it as selected.
    robot.Changed = true;
    SetSelectedRobot(&robot);
    if (created || !debugger->isVisible())
        debugger->show();
    debugger->raise();
    if (death) {
        // Detaching lets the debugger keep showing the dying robot's last state once the
        // simulation removes it. The selection is cleared again because that robot is leaving the
        // board.
        debugger->Detach();
        SetSelectedRobot(nullptr);
        if (MentionsDataHunger(message.toStdString()))
            debugger->ShowNoInstruction();
    }
    return debugger;
}

void TSimForm::DebuggerClosed(TDebugForm* debugger)
{
    // The selection is cleared even when it belonged to another debugger's robot. The closed
    // debugger's own robot, if it still has one, is redrawn unselected.
    FDebugWindows.removeAll(debugger);
    TRobot* robot = debugger->Robot();
    SetSelectedRobot(nullptr);
    if (robot) {
        robot->Changed = true;
        DrawChangedRobots();
    }
}

} // namespace zandrel::workbench
