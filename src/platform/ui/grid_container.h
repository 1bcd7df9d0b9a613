#pragma once

#include <string>

#include "platform/ui/container.h"

namespace platform {

// Children in rows of `columns` cells, left to right and top to bottom. A column is as wide as
// its widest child and a row as high as its highest; columns (rows) holding a child that
// expands horizontally (vertically) share the spare room equally.
class GridContainer : public Container {
public:
    explicit GridContainer(std::string name = {});

    int columns() const { return columns_; }
    void set_columns(int columns);
    double h_separation() const { return h_separation_; }
    double v_separation() const { return v_separation_; }
    void set_separation(double h, double v);

protected:
    Vec2 content_minimum_size() const override;
    void arrange_children() override;

private:
    struct Lines {
        std::vector<double> widths, heights;
        std::vector<bool> expand_columns, expand_rows;
    };
    Lines measure() const;

    int columns_ = 1;
    double h_separation_ = 4.0;
    double v_separation_ = 4.0;
};

}  // namespace platform
