#include "draw_graphs.h"

#include "chart_control.h"
#include "simulation_state.h"

namespace zelbora {

void DrawGraphs(const SimulationState& s, ChartControl& entradas, ChartControl& saida)
{
    entradas.setSetCount(2);
    entradas.setChartKind(LineChartKind);
    saida.setChartKind(LineChartKind);
    entradas.setOptionCode(LineChartOption);
    saida.setOptionCode(LineChartOption);
    entradas.setTitle(QStringLiteral("Inputs"));
    saida.setTitle(QStringLiteral("Output"));

    // Points 1..100 read slots 1..100; slot 0 is never shown.
    for (std::int16_t p = 1; p < HistorySlots; ++p) {
        entradas.setCurrentPoint(p);
        entradas.setCurrentSet(1);
        entradas.setDataValue(s.DisturbanceHistory[p]);
        entradas.setCurrentPoint(p);
        entradas.setCurrentSet(2);
        entradas.setDataValue(s.ManipulatedHistory[p]);
        saida.setCurrentPoint(p);
        saida.setCurrentSet(1);
        saida.setDataValue(s.OutputHistory[p]);
    }

    entradas.draw(ChartRedraw);
    saida.draw(ChartRedraw);
}

} // namespace zelbora
